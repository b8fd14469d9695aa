// BlockCom: one block of the holder. It draws the block's cells from its matrix (a 19 × 8 block
// matrix, owned, see GridCom) in a renderer node at the middle of the shape, keeps the block's slot,
// start position, score and state, and draws the drop shadow. The renderer is a child of the block
// node and the shadow a child of the block node's parent; both are owned by the scene graph and
// also held here, so that they can be rebuilt.
#pragma once

#include "board/CellCom.h"
#include "board/GridCom.h"
#include "core/PlacementRules.h"
#include "engine/base/RefPtr.h"

#include <map>
#include <utility>

namespace engine {
class Node;
}

class BlockCom : public GridCom {
public:
    static constexpr const char* kComponentName = "BlockCom";
    using CellKey = std::pair<int, int>; // (x = column, y = row)

    BlockCom();
    ~BlockCom() override;
    // A block over `matrix` (owned from now on); null when it cannot be set up.
    static BlockCom* create(std::unique_ptr<core::TableMatrix> matrix);
    bool init(std::unique_ptr<core::TableMatrix> matrix) override;
    // A new 19 × 8 block matrix of shape `type` in `colour`, shifted by the offsets; null for a
    // value that names no shape.
    static std::unique_ptr<core::TableMatrix> createTableMatrixForBlock(core::BlockDefaulType type,
                                                                        core::CellColorType colour,
                                                                        int rowOffset, int colOffset,
                                                                        int unused);
    // Whether `matrix` can be a holder block: the 19 × 8 frame holding either no cell at all (an
    // empty slot) or, anywhere in the frame, exactly one shape of the catalogue in a single colour.
    static bool isValidBlockMatrix(const core::TableMatrix& matrix);

    virtual int getId() const;
    virtual void setId(int id);
    virtual engine::Vec2 getStartPosOwner() const;
    virtual void setStartPosOwner(const engine::Vec2& position);
    virtual bool getIsReadyToRelease() const;
    virtual void setIsReadyToRelease(bool ready);
    virtual int getBlockScore() const;
    virtual void setBlockScore(int score);
    virtual engine::Vec2 getHintAddtion() const;
    virtual void setHintAddtion(const engine::Vec2& offset);
    virtual bool getIsOnlyAvailableInHintAddition() const;
    virtual void setIsOnlyAvailableInHintAddition(bool only);

    // The block as the rules see it (borrowing its matrix); the hint offset rounded to whole cells.
    core::BlockView getBlockView() const;
    // Gives the block a new matrix and rebuilds its cells, shadow and score.
    void changeMatrix(std::unique_ptr<core::TableMatrix> matrix);
    // The block's colour: its code at the left limit point.
    core::CellColorType getRepresentCellType() const;
    // Renderer opacity 100 when `dim`, else 255, in the cells' own colours.
    void blurRenderer(bool dim);
    // The look of a block held by the keyboard, a ghost snapped onto the board: in full colour where
    // it fits; where it does not, grey and a little see-through, so that its whole shape shows over
    // placed cells too (a see-through copy of a cell's own picture on the same spot shows nothing).
    void showGhost(bool fits);
    // Flies the block node back to its start position in 0.15 s; the move carries `tag`.
    void moveBackBlock(int tag);
    // While the player holds the block, it stays in sight when dragged beside a letterboxed frame
    // (its owner a BordersNode); the flight home ends it.
    void setHeldOverBorders(bool over);
    // Shows the shadow where the block would land at (row, col) offset.
    void showShadowRenderAtPos(int row, int col);
    void hideShadow();
    void removeShadow();
    void removeRenderer();

    engine::Node* getRenderer() const { return m_renderer.get(); }
    engine::Node* getShadow() const { return m_shadow.get(); }
    const std::map<CellKey, CellCom*>& getCellMap() const { return m_cellMap; }
    // Forgets the cell at (row, col) once it has moved onto the board.
    void clearCellAt(int row, int col);
    // The middle of the shape's bounding box, in (row, column) of the frame.
    float getCenterRow() const;
    float getCenterColumn() const;

private:
    void reloadBlocksUIAndCalculateBlockScore();
    // Every cell of the block drawn grey, or in its colour again.
    void greyCells(bool grey);

    engine::RefPtr<engine::Node> m_renderer;
    engine::RefPtr<engine::Node> m_shadow;
    std::map<CellKey, CellCom*> m_cellMap;
    int m_id = 0;
    engine::Vec2 m_startPosOwner;
    bool m_isReadyToRelease = false;
    int m_blockScore = 0;
    engine::Vec2 m_hintAddtion;
    bool m_isOnlyAvailableInHintAddition = false;
};
