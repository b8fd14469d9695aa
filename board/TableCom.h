// TableCom: the play table. A component of the game layer that owns the board and the three holder
// blocks (through the scene graph: the board's node and the holder node are children of the layer),
// routes every touch on a block, previews the landing place and the lines that would clear while a
// block is dragged, applies a drop through the game's rules and reports what happened through seven
// callbacks. Its own matrix, an all-zero 19 × 8 frame, only gives the table's geometry. A drop and
// a fit check read the board once, into one view of it for the rules, and apply what they decide.
#pragma once

#include "board/BlockCom.h"
#include "board/BoardCom.h"
#include "board/GridCom.h"
#include "core/DropPlan.h"
#include "core/GameMode.h"
#include "core/PlacementRules.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
}

class TableCom : public GridCom {
public:
    static constexpr const char* kComponentName = "TableCom";
    // Tag of the move that flies a block back to its slot; a block running it cannot be picked up.
    static constexpr int kMoveBackTag = 2;
    // Tag of the pick-up lift that raises a block above the finger.
    static constexpr int kLiftTag = 3;
    static constexpr float kHolderScale = 0.5f;

    using GameMode = core::GameMode;

    using AllBlocksInBoardCallback = std::function<void(bool boardEmpty)>;
    using OutOfMoveCallback = std::function<void()>;
    using IncreaseScoreCallback = std::function<void(int)>;
    using IncreaseScoreV2Callback =
        std::function<void(int lineScore, int placeScore, const engine::Vec2& where)>;
    using PlaceBlockCallback = std::function<void(TableCom*)>;
    using BlockCallback = std::function<void(BlockCom*)>;

    TableCom();
    ~TableCom() override;
    // A table over `matrix` (owned; the game passes an all-zero 19 × 8 frame); null on failure.
    static TableCom* create(std::unique_ptr<core::TableMatrix> matrix);
    bool init(std::unique_ptr<core::TableMatrix> matrix) override;

    virtual GameMode getCurrentGameMode() const;
    virtual void setCurrentGameMode(GameMode mode);
    virtual bool getIsShowNewEffect() const;
    virtual void setIsShowNewEffect(bool show);
    virtual AllBlocksInBoardCallback getOnAllBlocksInBoard() const;
    virtual void setOnAllBlocksInBoard(AllBlocksInBoardCallback callback);
    virtual OutOfMoveCallback getOnOutOfMove() const;
    virtual void setOnOutOfMove(OutOfMoveCallback callback);
    virtual IncreaseScoreCallback getOnIncreaseScore() const;
    virtual void setOnIncreaseScore(IncreaseScoreCallback callback);
    virtual IncreaseScoreV2Callback getOnIncreaseScoreV2() const;
    virtual void setOnIncreaseScoreV2(IncreaseScoreV2Callback callback);
    virtual PlaceBlockCallback getOnPlaceBlockInBoard() const;
    virtual void setOnPlaceBlockInBoard(PlaceBlockCallback callback);
    virtual BlockCallback getOnTouchedBlock() const;
    virtual void setOnTouchedBlock(BlockCallback callback);
    virtual BlockCallback getOnTouchEndedBlock() const;
    virtual void setOnTouchEndedBlock(BlockCallback callback);

    // Replaces the board by a new one over `matrix`; its node joins the layer at z-order 0.
    BoardCom* addBoard(std::unique_ptr<core::TableMatrix> matrix);
    // Adds a holder block over `matrix` (the holder node is made with the first block).
    BlockCom* addBlock(std::unique_ptr<core::TableMatrix> matrix);
    void setEnableTouchEventBlocks(bool enabled);
    // Ends the current drag, if any, as if the touch had been cancelled.
    void cancelDragBlock();
    // Every block loses its drawn cells and shadow; the blocks stay. A drag in progress is
    // cancelled first.
    void reset();
    void resetBlocks();

    // Touch handlers of the blocks' drag components; points in the holder node's coordinates.
    bool onCheckBoundingBoxBlocks(engine::Node* node, const engine::Vec2& touch);
    void onTouchedBlocks(engine::Node* node, const engine::Vec2& touch);
    void onDragBlocks(engine::Node* node, const engine::Vec2& movement);
    bool onDropBlocks(engine::Node* node, const engine::Vec2& position);
    void onTouchCancelledBlocks(engine::Node* node, const engine::Vec2& position);

    // The rules, applied to this table's board and blocks.
    bool checkDropBlockAvailable(BlockCom* block, int rowOffset, int colOffset) const;
    void checkForClearRowsAndCols(BlockCom* block, const engine::Vec2& offset,
                                  std::vector<core::GridPoint>& clearList, int& rowsCleared,
                                  int& columnsCleared) const;
    void checkClearAndRunFuctions(BlockCom* block, const engine::Vec2& offset);
    bool checkBlockCanPlaceInBoard(BlockCom* block, bool force) const;
    bool checkOutOfMove() const;
    bool checkAllBlocksAlreadyRelease() const;
    // Which blocks of getBlocks() fit somewhere on the board, one entry a block, from one reading of
    // the board; false for a released block, and for every block while there is no board.
    std::vector<bool> checkBlocksFit() const;
    // Dims the blocks that fit nowhere and shows the others at full opacity, by entries as above.
    void showWhichBlocksFit(const std::vector<bool>& fits);

    // The offset (x = columns, y = rows) at which a block node at `position` would land.
    core::GridPoint snapOffset(const engine::Vec2& position) const;
    // The node's position with what is left of its pick-up lift added.
    engine::Vec2 liftedPosition(engine::Node* node) const;

    // The block style every cell shows: kept, handed to the board and the blocks (those made later
    // too) and drawn at once on the cells already there. None keeps each cell's dealt colour.
    void setCellTypeShow(core::CellColorType type) override;

    BoardCom* getBoard() const { return m_board; }
    const std::vector<BlockCom*>& getBlocks() const { return m_blocks; }
    engine::Node* getHolderNode() const { return m_holderNode; }
    engine::Node* getDraggedNode() const { return m_draggedNode; }

private:
    core::BoardView boardView() const;
    // The board as the rules read it: its positions, with a cell wherever the cell map holds one,
    // read in one pass over the map.
    core::FitSearchBoard readBoard() const;
    // The blocks of getBlocks() as the rules see them; `released`, when given, counts as released.
    std::vector<core::BlockView> heldViews(const BlockCom* released = nullptr) const;
    // Reports a drop's score, plays the clear sound and takes the cleared cells off the board.
    void runClears(BlockCom* block, core::GridPoint offset, const core::ClearedLines& lines,
                   const core::DropScore& score);
    static BlockCom* blockOf(engine::Node* node);
    // The block's cells in its renderer's coordinates at full size.
    static std::vector<engine::Vec2> cellCentres(BlockCom* block);
    void endDrag(BlockCom* block);
    // Applies what is left of a running pick-up lift to `node` at once and returns that remainder.
    engine::Vec2 finishLift(engine::Node* node);

    BoardCom* m_board = nullptr;          // component of the board node, a child of the layer
    std::vector<BlockCom*> m_blocks;      // components of the block nodes, children of the holder
    engine::Node* m_holderNode = nullptr; // child of the layer
    engine::Node* m_draggedNode = nullptr;
    core::GridPoint m_lastPreviewOffset;
    // The pick-up lift of the dragged block: its whole displacement and the part applied so far.
    engine::Vec2 m_liftOffset;
    float m_liftDone = 1.0f;
    GameMode m_currentGameMode = core::kGameModeClassic;
    bool m_isShowNewEffect = true;
    AllBlocksInBoardCallback m_onAllBlocksInBoard;
    OutOfMoveCallback m_onOutOfMove;
    IncreaseScoreCallback m_onIncreaseScore;
    IncreaseScoreV2Callback m_onIncreaseScoreV2;
    PlaceBlockCallback m_onPlaceBlockInBoard;
    BlockCallback m_onTouchedBlock;
    BlockCallback m_onTouchEndedBlock;
};
