#pragma once
// PopupSelectCell: the block style popup. It shows the six styles in a grid, the owned ones as buttons
// and the others locked, marks the style in use with a check and previews it; choosing an owned style
// makes it the style in use at once. Its panel, grid, preview and check are its children; the fields
// borrow them. `setOnCellSelected` tells the owner (so a board on screen can redraw its cells).

#include "core/CellTypes.h"
#include "engine/ui/Widget.h"
#include "popups/BasePopupShowFomBtm.h"

#include <functional>

namespace engine {
class Node;
class Ref;
class ScrollView;
class Sprite;
} // namespace engine

class PopupSelectCell : public BasePopupShowFomBtm {
public:
    using CellSelectedCallback = std::function<void(core::CellColorType style)>;

    static PopupSelectCell* create();
    bool init() override;

    void initScrollView();
    void reloadCellSelectedUI();
    void onCellSelect(engine::Ref* sender, engine::Widget::TouchEventType touchEventType);
    void prepareAndShow() { show(); }

    virtual CellSelectedCallback getOnCellSelected() const { return m_onCellSelected; }
    virtual void setOnCellSelected(CellSelectedCallback callback) { m_onCellSelected = std::move(callback); }

    engine::Sprite* getPanel() const { return panel; }
    engine::ScrollView* getScrollView() const { return scrollView; }
    engine::Node* getPreview() const { return preview; }
    engine::Sprite* getCheckMark() const { return checkMark; }
    /// The grid entry of `style` (a button when owned, a locked holder otherwise), or null.
    engine::Node* getStyleEntry(core::CellColorType style) const;

    static inline const engine::Vec2 kCheckOffset{24.0f, -10.0f};

protected:
    PopupSelectCell() = default;
    friend class engine::CreateAccess;

private:
    engine::Sprite* panel = nullptr;
    engine::ScrollView* scrollView = nullptr;
    engine::Node* preview = nullptr;
    engine::Sprite* checkMark = nullptr;
    CellSelectedCallback m_onCellSelected;
};
