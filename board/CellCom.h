// CellCom: one cell of the board or of a block. It draws a sprite of one of the six cell colours
// (the sprite is a child of the cell's node, made on entry), can show another colour for a while
// (the drag preview) and can be greyed. The component borrows its owner node, which owns it.
#pragma once

#include "core/CellTypes.h"
#include "engine/base/Component.h"

#include <string>

namespace engine {
class Sprite;
}

class CellCom : public engine::Component {
public:
    static constexpr const char* kComponentName = "CellCom";

    CellCom();
    // A cell of colour `type`; null when the component cannot be set up.
    static CellCom* create(core::CellColorType type);
    virtual bool init(core::CellColorType type);

    virtual core::CellColorType getCellColorType() const;
    virtual void setCellColorType(core::CellColorType type);
    // True while the sprite shows a colour other than the cell's own.
    virtual bool getIsWrongSpr() const;
    virtual void setIsWrongSpr(bool wrong);

    void onEnter() override;

    // Shows colour `shown` (0 or a value outside the six colours hides the sprite).
    void reloadSprCell(core::CellColorType shown);
    void changeSprWithCurrentCellColorType();
    void changeSprWithCustomCellColorType(core::CellColorType type);
    // Draws the sprite in greyscale from now on.
    void grayCellSpr();

    // The sprite, once made (null before entry, or when the cell pictures are missing).
    engine::Sprite* getSprite() const { return m_sprite; }
    bool isGray() const { return m_gray; }

    // The frame name of colour `type`: "block_<type - 1>".
    static std::string frameNameFor(int type);
    // The uniform scale that draws a cell picture 2 units smaller than a cell of `cellWidth`
    // (measured on the picture of colour 2, as all six are the same size).
    static float nodeScaleFor(float cellWidth);

private:
    using engine::Component::init;

    engine::Sprite* m_sprite = nullptr; // child of the owner node
    core::CellColorType m_cellColorType = core::kCellColorNone;
    bool m_isWrongSpr = false;
    bool m_gray = false;
};
