/*
 * Runs the board and the holder blocks: it hangs them as components on child nodes of its owner,
 * so it must be attached to a node before either is added. The drag components call in here for
 * the hit test, the pick-up, the moves and the drop or cancel. While a block is held,
 * m_draggedNode refuses a second pick-up, and endDrag clears it. Fit, line and score rules are
 * computed by core functions on views of the board and blocks, and the results are applied to the
 * live cells and reported through the callbacks.
 */
#include "board/TableCom.h"

#include "app/SoundManager.h"
#include "board/CellCom.h"
#include "board/ClearPreview.h"
#include "board/DraggableCom.h"
#include "board/PickUpPlacement.h"
#include "core/DropScoring.h"
#include "engine/base/ActionFloat.h"
#include "engine/base/Director.h"
#include "engine/base/Node.h"
#include "engine/base/Random.h"
#include "engine/render/BordersNode.h"

#include <algorithm>
#include <cmath>

namespace {
// The board and holder orders apply among the owner's children, the two block orders inside the
// holder node. A dragged block therefore rises above the other blocks, while the whole holder
// already lies above the board.
constexpr int kBoardZ = 0;
constexpr int kHolderZ = 1;
constexpr int kBlockZ = 1;
constexpr int kDraggedBlockZ = 2;
constexpr float kPickUpDuration = 0.07f;

int sharedRandom(int lo, int hi) {
    return engine::Random::randomInt(lo, hi);
}
} // namespace

TableCom::TableCom() {
    setName(kComponentName);
}

TableCom::~TableCom() = default;

TableCom* TableCom::create(std::unique_ptr<core::TableMatrix> matrix) {
    return engine::createAndInit<TableCom>(std::move(matrix));
}

bool TableCom::init(std::unique_ptr<core::TableMatrix> matrix) {
    return GridCom::init(std::move(matrix));
}

// --- properties ---------------------------------------------------------------------------------

core::GameMode TableCom::getCurrentGameMode() const {
    return m_currentGameMode;
}
void TableCom::setCurrentGameMode(GameMode mode) {
    m_currentGameMode = mode;
}
bool TableCom::getIsShowNewEffect() const {
    return m_isShowNewEffect;
}
void TableCom::setIsShowNewEffect(bool show) {
    m_isShowNewEffect = show;
}
TableCom::AllBlocksInBoardCallback TableCom::getOnAllBlocksInBoard() const {
    return m_onAllBlocksInBoard;
}
// An empty callback is allowed here and in the setters below, because each place that calls one
// tests it first.
void TableCom::setOnAllBlocksInBoard(AllBlocksInBoardCallback callback) {
    m_onAllBlocksInBoard = std::move(callback);
}
TableCom::OutOfMoveCallback TableCom::getOnOutOfMove() const {
    return m_onOutOfMove;
}
void TableCom::setOnOutOfMove(OutOfMoveCallback callback) {
    m_onOutOfMove = std::move(callback);
}
TableCom::IncreaseScoreCallback TableCom::getOnIncreaseScore() const {
    return m_onIncreaseScore;
}
void TableCom::setOnIncreaseScore(IncreaseScoreCallback callback) {
    m_onIncreaseScore = std::move(callback);
}
TableCom::IncreaseScoreV2Callback TableCom::getOnIncreaseScoreV2() const {
    return m_onIncreaseScoreV2;
}
void TableCom::setOnIncreaseScoreV2(IncreaseScoreV2Callback callback) {
    m_onIncreaseScoreV2 = std::move(callback);
}
TableCom::PlaceBlockCallback TableCom::getOnPlaceBlockInBoard() const {
    return m_onPlaceBlockInBoard;
}
void TableCom::setOnPlaceBlockInBoard(PlaceBlockCallback callback) {
    m_onPlaceBlockInBoard = std::move(callback);
}
TableCom::BlockCallback TableCom::getOnTouchedBlock() const {
    return m_onTouchedBlock;
}
void TableCom::setOnTouchedBlock(BlockCallback callback) {
    m_onTouchedBlock = std::move(callback);
}
TableCom::BlockCallback TableCom::getOnTouchEndedBlock() const {
    return m_onTouchEndedBlock;
}
void TableCom::setOnTouchEndedBlock(BlockCallback callback) {
    m_onTouchEndedBlock = std::move(callback);
}

// --- board and blocks ---------------------------------------------------------------------------

namespace {

template <class CellMap> void showStyle(const CellMap& cells, core::CellColorType type) {
    for (const auto& [key, cell] : cells) {
        if (cell == nullptr) continue;
        cell->setCellColorType(type);
        cell->changeSprWithCurrentCellColorType();
    }
}

} // namespace

// The type is stored as well as passed on, because addBoard and addBlock hand the stored value to
// whatever they create later.
void TableCom::setCellTypeShow(core::CellColorType type) {
    GridCom::setCellTypeShow(type);
    if (m_board) m_board->setCellTypeShow(type);
    for (BlockCom* block : m_blocks)
        block->setCellTypeShow(type);
    // Cells drawn in their dealt colours keep them: only a style redraws what is on screen.
    if (type == core::kCellColorNone) return;
    if (m_board) showStyle(m_board->getCellMap(), type);
    for (BlockCom* block : m_blocks)
        showStyle(block->getCellMap(), type);
}

// Replaces any earlier board. Returns null, with no board set, when this component has no owner or
// a part cannot be created.
BoardCom* TableCom::addBoard(std::unique_ptr<core::TableMatrix> matrix) {
    engine::Node* layer = getOwner();
    if (m_board && m_board->getOwner()) m_board->getOwner()->removeFromParent();
    // Cleared at once, since the early returns below would otherwise leave a pointer to the board
    // just taken off the layer.
    m_board = nullptr;
    if (!layer) return nullptr;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    engine::Node* node = engine::Node::create();
    BoardCom* board = BoardCom::create(std::move(matrix));
    if (!node || !board) return nullptr;
    node->setContentSize(visible);
    node->setAnchorPoint(engine::Vec2::kAnchorBottomLeft);
    // With a visible size of 720 × 1280 the node's origin lies at (360, 625): the middle, lowered
    // by 15 units.
    node->setPosition(engine::Vec2{visible.width / 2.0f, visible.height / 2.0f - 15.0f});
    // The style is set before the board is attached and shown, so the board never joins the scene
    // with another one.
    board->setCellTypeShow(getCellTypeShow());
    node->addComponent(board);
    m_board = board;
    layer->addChild(node, kBoardZ);
    return board;
}

// Appends one block to m_blocks. Its index there matters: the fit results are matched to blocks by
// position in that list. On failure it returns null and the list is unchanged.
BlockCom* TableCom::addBlock(std::unique_ptr<core::TableMatrix> matrix) {
    engine::Node* layer = getOwner();
    if (!layer) return nullptr;
    // The holder node is made with the first block and shared by the later ones, so their
    // positions and touch points use one coordinate system.
    if (!m_holderNode) {
        m_holderNode = engine::Node::create();
        layer->addChild(m_holderNode, kHolderZ);
    }
    // A held block is drawn beside a letterboxed frame too, where the finger may take it.
    engine::Node* node = engine::BordersNode::create();
    DraggableCom* drag = DraggableCom::create();
    BlockCom* block = BlockCom::create(std::move(matrix));
    if (!node || !drag || !block) return nullptr;
    // The handlers hold a plain pointer to this controller, so it has to live as long as the block
    // nodes can still deliver touches.
    drag->setOnCheckBoundingBox(
        [this](engine::Node* n, const engine::Vec2& p) { return onCheckBoundingBoxBlocks(n, p); });
    drag->setOnTouchBegan([this](engine::Node* n, const engine::Vec2& p) { onTouchedBlocks(n, p); });
    drag->setOnTouchMoved([this](engine::Node* n, const engine::Vec2& p) { onDragBlocks(n, p); });
    drag->setOnTouchEnded([this](engine::Node* n, const engine::Vec2& p) { return onDropBlocks(n, p); });
    drag->setOnTouchCancelled(
        [this](engine::Node* n, const engine::Vec2& p) { onTouchCancelledBlocks(n, p); });
    block->setCellTypeShow(getCellTypeShow());
    node->addComponent(drag);
    node->addComponent(block);
    m_holderNode->addChild(node, kBlockZ);
    m_blocks.push_back(block);
    return block;
}

// onDropBlocks switches touches off when nothing fits any more; switching them on again is left to
// whoever handles that callback.
void TableCom::setEnableTouchEventBlocks(bool enabled) {
    for (BlockCom* block : m_blocks) {
        if (!block->getOwner()) continue;
        if (auto* drag = block->getOwner()->getComponent<DraggableCom>(DraggableCom::kComponentName))
            drag->setEnabled(enabled);
    }
}

// Does not clear m_draggedNode itself. That happens in the drop and cancel handlers, so the end of
// the drag has to reach one of them.
void TableCom::cancelDragBlock() {
    if (!m_draggedNode) return;
    if (auto* drag = m_draggedNode->getComponent<DraggableCom>(DraggableCom::kComponentName))
        drag->stopDragging();
}

void TableCom::reset() {
    resetBlocks();
}

// Takes away only what is drawn in the holder. The entries stay in m_blocks and the board is
// untouched.
void TableCom::resetBlocks() {
    // A block that is still held by a finger would otherwise be dropped later with its new cells.
    cancelDragBlock();
    for (BlockCom* block : m_blocks) {
        block->removeRenderer();
        block->removeShadow();
    }
}

// --- touches ------------------------------------------------------------------------------------

BlockCom* TableCom::blockOf(engine::Node* node) {
    return node ? node->getComponent<BlockCom>(BlockCom::kComponentName) : nullptr;
}

// Turns a node position into whole cells, x as columns and y as rows. With 60-unit cells, x = 95
// gives 1.58 and snaps to 2, while x = -30 gives -0.5 and snaps to -1. A cell size of zero yields
// offset 0 instead of a division by zero.
core::GridPoint TableCom::snapOffset(const engine::Vec2& position) const {
    // std::lround takes halves away from zero.
    const auto dx = m_cellSize.width != 0.0f ? std::lround(position.x / m_cellSize.width) : 0L;
    const auto dy = m_cellSize.height != 0.0f ? std::lround(position.y / m_cellSize.height) : 0L;
    return core::GridPoint{static_cast<int>(dx), static_cast<int>(dy)};
}

bool TableCom::onCheckBoundingBoxBlocks(engine::Node* node, const engine::Vec2& touch) {
    BlockCom* block = blockOf(node);
    // One drag at a time: the lift state and m_draggedNode are shared by all blocks, so a second
    // pick-up would overwrite them. A block still flying back has to arrive first.
    if (!block || m_draggedNode || node->getActionByTag(kMoveBackTag)) return false;
    if (block->getIsReadyToRelease()) return false;
    engine::Node* renderer = block->getRenderer();
    if (!renderer) return false;
    // Classic mode tests the slot, not the shape, so even a single-cell block is easy to grab.
    // With 60-unit cells the area reaches 90 units to each side and 120 up and down. It is
    // measured from the start position, not from where the node is now.
    if (m_currentGameMode == core::kGameModeClassic) {
        const engine::Vec2 slotCentre = renderer->getPosition() + block->getStartPosOwner();
        return std::fabs(touch.x - slotCentre.x) <= 1.5f * m_cellSize.width &&
               std::fabs(touch.y - slotCentre.y) <= 2.0f * m_cellSize.height;
    }
    // Other modes need a hit on a cell. Its centre follows the renderer's scale, but the area
    // tested around it stays one full-size cell, so a block drawn small is not harder to grab.
    for (engine::Node* cellNode : renderer->getChildren()) {
        const engine::Vec2 onScreen =
            node->getPosition() + renderer->getPosition() + cellNode->getPosition() * renderer->getScale();
        if (std::fabs(touch.x - onScreen.x) <= m_cellSize.width / 2.0f &&
            std::fabs(touch.y - onScreen.y) <= m_cellSize.height / 2.0f)
            return true;
    }
    return false;
}

// Brings the block to full size, works out where it should go for the kind of input, and lets a
// short action carry it there.
void TableCom::onTouchedBlocks(engine::Node* node, const engine::Vec2& touch) {
    BlockCom* block = blockOf(node);
    if (!block) return;
    SoundManager::getInstance()->playSoundEffectTouchedBlock(false, 1.0f);
    m_draggedNode = node;
    m_lastPreviewOffset = core::GridPoint{};
    engine::Vec2 rendererPos;
    float heldScale = kHolderScale;
    if (engine::Node* renderer = block->getRenderer()) {
        // A scaling action still running would overwrite the full size set below.
        renderer->stopAllActions();
        // Read before the scale is reset: mouseTarget needs the size at which the block was drawn
        // when it was grabbed.
        heldScale = renderer->getScale();
        renderer->setScale(1.0f);
        rendererPos = renderer->getPosition();
    }
    node->setLocalZOrder(kDraggedBlockZ);
    // This also ends an earlier lift. Two running at once would both advance m_liftDone and spoil
    // each other's steps.
    node->stopAllActions();
    block->setHeldOverBorders(true);
    const auto* drag = node->getComponent<DraggableCom>(DraggableCom::kComponentName);
    // Without a drag component the input is taken to be a finger.
    const engine::InputKind input = drag ? drag->getDragInput() : engine::InputKind::Finger;
    engine::Vec2 lifted;
    switch (input) {
    case engine::InputKind::Finger:
        // The middle of the shape ends three cells above the finger, so the finger does not hide it.
        lifted = pickup::fingerTarget(touch, rendererPos, m_cellSize.height);
        break;
    case engine::InputKind::Mouse:
        // Nothing hides the block from a mouse: the grabbed cell comes up under the cursor at once.
        node->setPosition(
            pickup::mouseTarget(touch, node->getPosition(), rendererPos, heldScale, cellCentres(block)));
        // The node is already in place, so the displacement below comes out as zero and no lift
        // action runs.
        lifted = node->getPosition();
        break;
    case engine::InputKind::Keyboard: {
        const core::GridPoint offset =
            m_board ? pickup::centredOffset(block->getLimits(), m_board->getLimits()) : core::GridPoint{};
        // Whole multiples of the cell size, so snapOffset gives back the same offset: column 2 at
        // 60 units is x = 120, which snaps to 2.
        lifted = engine::Vec2{offset.x * m_cellSize.width, offset.y * m_cellSize.height};
        break;
    }
    }
    // The lift adds its displacement step by step instead of setting the position, so that the
    // finger's movements, which the drag component adds to the position meanwhile, are kept.
    m_liftOffset = lifted - node->getPosition();
    // Must be zero before the action starts, since each step adds only the progress made since the
    // previous one.
    m_liftDone = 0.0f;
    if (m_liftOffset != engine::Vec2::kZero) {
        engine::Action* lift =
            engine::ActionFloat::create(kPickUpDuration, 0.0f, 1.0f, [this, node](float done) {
                // For a lift of 180 units and progress values 0.25, 0.6 and 1, the steps add 45,
                // 63 and 72, which sum to 180 whatever the finger added in between.
                node->setPosition(node->getPosition() + m_liftOffset * (done - m_liftDone));
                m_liftDone = done;
            });
        // The tag is how finishLift and liftedPosition tell that part of the lift is still to
        // come.
        lift->setTag(kLiftTag);
        node->runAction(lift);
    } else {
        m_liftDone = 1.0f;
    }
    if (m_onTouchedBlock) m_onTouchedBlock(block);
}

// Child positions are relative to the renderer, so its current scale does not alter them. Without
// a renderer the list is empty.
std::vector<engine::Vec2> TableCom::cellCentres(BlockCom* block) {
    std::vector<engine::Vec2> centres;
    if (engine::Node* renderer = block ? block->getRenderer() : nullptr) {
        for (engine::Node* cell : renderer->getChildren())
            centres.push_back(cell->getPosition());
    }
    return centres;
}

// Applies the rest of a running lift at once and returns that displacement, so the caller can
// correct a position it was given earlier. Stopped at 0.6 of a 180-unit lift, it adds and returns
// 72. With no lift running it returns zero and moves nothing.
engine::Vec2 TableCom::finishLift(engine::Node* node) {
    if (!node || !node->getActionByTag(kLiftTag)) return engine::Vec2::kZero;
    // Stopped before the rest is added, otherwise the action could go on and add it again.
    node->stopActionByTag(kLiftTag);
    const engine::Vec2 rest = m_liftOffset * (1.0f - m_liftDone);
    m_liftDone = 1.0f;
    node->setPosition(node->getPosition() + rest);
    return rest;
}

// The same sum as finishLift, but the node stays where it is and the lift keeps running.
engine::Vec2 TableCom::liftedPosition(engine::Node* node) const {
    engine::Vec2 position = node->getPosition();
    if (node->getActionByTag(kLiftTag)) position = position + m_liftOffset * (1.0f - m_liftDone);
    return position;
}

// Refreshes the landing preview, and only with the new effect on. The movement itself has already
// been applied to the node by the drag component.
void TableCom::onDragBlocks(engine::Node* node, const engine::Vec2& /*movement*/) {
    if (!m_isShowNewEffect) return;
    BlockCom* block = blockOf(node);
    if (!block) return;
    // A move during the lift previews where the block will be once lifted, which is also where a
    // release lands it, so the preview needs no further movement to catch up.
    const core::GridPoint offset = snapOffset(liftedPosition(node));
    // The board is searched only when the block crosses into another cell, not on every small
    // movement.
    if (offset == m_lastPreviewOffset) return;
    // The old preview goes before the new place is tested, so moving to a spot where the block
    // does not fit leaves nothing lit.
    if (m_board) m_board->removeHighlightClearRowsCols();
    block->hideShadow();
    // Recorded even where the block does not fit, so resting there does not repeat the test.
    m_lastPreviewOffset = offset;
    if (!m_board || !checkDropBlockAvailable(block, offset.y, offset.x)) return;
    // The lines that would clear light up in a colour of their own: drawn in the style every cell
    // shows, or in a dealt colour equal to it, they would not change at all.
    const auto dealt = static_cast<core::CellColorType>(
        block->getMatrix()->at(block->getLimits().bot.y, block->getLimits().bot.x));
    const core::CellColorType colour = clearPreviewColour(getCellTypeShow(), dealt);
    block->showShadowRenderAtPos(offset.y, offset.x);
    std::vector<core::GridPoint> clearList;
    int rows = 0;
    int columns = 0;
    checkForClearRowsAndCols(block, engine::Vec2{static_cast<float>(offset.x), static_cast<float>(offset.y)},
                             clearList, rows, columns);
    m_board->highlightRowsColsWillClear(clearList, colour);
}

// Settles a release: the plan is computed first, then either the cells move to the board and the
// lines clear, or the block goes back to its slot. Both ways finish in endDrag.
bool TableCom::onDropBlocks(engine::Node* node, const engine::Vec2& position) {
    BlockCom* block = blockOf(node);
    if (!block) {
        m_draggedNode = nullptr;
        return true;
    }
    // A block let go during its lift lands where the finished lift would have put it.
    const core::GridPoint offset = snapOffset(position + finishLift(node));
    // An accepted block leaves its cells on the board, so only its empty node flies back.
    block->moveBackBlock(kMoveBackTag);
    if (m_isShowNewEffect) {
        block->hideShadow();
        if (m_board) m_board->removeHighlightClearRowsCols();
    }
    // One reading of the board decides the landing, the lines, the score and which blocks fit after.
    const core::DropPlan plan = m_board ? core::planDrop(boardView(), readBoard(), block->getBlockView(),
                                                         offset, block->getBlockScore(), heldViews(block))
                                        : core::DropPlan{};
    if (plan.accepted) {
        node->setLocalZOrder(kBlockZ);
        // A copy, so emptying the block during the walk cannot change the range being walked.
        const core::LimitCoordinates limits = block->getLimits();
        core::forEachInLimitBox(limits, [&](int row, int col) {
            const auto found = block->getCellMap().find({col, row});
            if (found != block->getCellMap().end() && found->second) {
                // The map key is (column, row), while the board takes the row first. A cell with
                // key (1, 0) dropped at offset (2, -1) lands on row -1, column 3.
                m_board->addCellAt(found->second, row + offset.y, col + offset.x);
                block->clearCellAt(row, col);
            }
            return true;
        });
        // Runs after the cells have landed, because the block's own cells belong to the full lines
        // and have to be removed with them.
        runClears(block, offset, plan.lines, plan.score);
        // Set before the check below, so that the last block of a deal counts as released too.
        block->setIsReadyToRelease(true);
        if (m_onPlaceBlockInBoard) m_onPlaceBlockInBoard(this);
        if (checkAllBlocksAlreadyRelease()) {
            // The lines are already cleared here, so the flag tells whether the board is empty
            // after the clear.
            if (m_onAllBlocksInBoard) m_onAllBlocksInBoard(m_board && m_board->isVoidBoard());
        } else {
            showWhichBlocksFit(plan.fitsAfter);
            // The plan counted the dropped block as released, so only the blocks still in the
            // holder can make this true.
            const bool anyFits =
                std::find(plan.fitsAfter.begin(), plan.fitsAfter.end(), true) != plan.fitsAfter.end();
            // Touches go off before the report, so no block can be picked up while it is handled.
            // Without a handler they stay on, as nobody would be told to restore them.
            if (!anyFits && m_onOutOfMove) {
                setEnableTouchEventBlocks(false);
                m_onOutOfMove();
            }
        }
        SoundManager::getInstance()->playSoundEffectPlaceBlock(false, 1.0f);
    } else {
        // The node is already on its way back, so only the size it had in the holder has to be
        // restored.
        if (block->getRenderer()) block->getRenderer()->setScale(kHolderScale);
        SoundManager::getInstance()->playSoundEffectReturnBlock(false, 1.0f);
    }
    // Comes last: until here m_draggedNode is still set, so no new pick-up can start while the
    // callbacks above run.
    endDrag(block);
    return true;
}

// Returns the block to its slot without trying to land it, so the board, the score and the
// released flag do not change.
void TableCom::onTouchCancelledBlocks(engine::Node* node, const engine::Vec2& /*position*/) {
    BlockCom* block = blockOf(node);
    if (!block) {
        m_draggedNode = nullptr;
        return;
    }
    block->moveBackBlock(kMoveBackTag);
    if (m_isShowNewEffect) {
        block->hideShadow();
        if (m_board) m_board->removeHighlightClearRowsCols();
    }
    if (block->getRenderer()) block->getRenderer()->setScale(kHolderScale);
    node->setLocalZOrder(kBlockZ);
    // A keyboard's ghost is dimmed where it does not fit; back in its slot it shows again whether
    // it fits anywhere.
    if (const auto* drag = node->getComponent<DraggableCom>(DraggableCom::kComponentName);
        drag && drag->getDragInput() == engine::InputKind::Keyboard)
        block->blurRenderer(!checkBlockCanPlaceInBoard(block, false));
    SoundManager::getInstance()->playSoundEffectReturnBlock(false, 1.0f);
    endDrag(block);
}

void TableCom::endDrag(BlockCom* block) {
    // Cleared before the callback, so a listener already finds the drag finished.
    m_draggedNode = nullptr;
    if (m_onTouchEndedBlock) m_onTouchEndedBlock(block);
}

// --- rules --------------------------------------------------------------------------------------

core::BoardView TableCom::boardView() const {
    if (!m_board) return core::BoardView{};
    return core::BoardView{m_board->getMatrix(), m_board->getLimits()};
}

// Whether a position is taken is asked of the board's live cells. The row offset comes before the
// column offset, the reverse of a GridPoint's x and y.
bool TableCom::checkDropBlockAvailable(BlockCom* block, int rowOffset, int colOffset) const {
    if (!m_board || !block) return false;
    const BoardCom* board = m_board;
    auto occupied = [board](int row, int col) { return board->existCellAt(row, col); };
    return core::checkDropBlockAvailable(boardView(), block->getBlockView(), rowOffset, colOffset, occupied);
}

// The offset holds columns in x and rows in y and is rounded to whole cells. Without a board or
// block the outputs are left as they were, so callers set them beforehand, as onDragBlocks does
// with zeros.
void TableCom::checkForClearRowsAndCols(BlockCom* block, const engine::Vec2& offset,
                                        std::vector<core::GridPoint>& clearList, int& rowsCleared,
                                        int& columnsCleared) const {
    if (!m_board || !block) return;
    const BoardCom* board = m_board;
    auto occupied = [board](int row, int col) { return board->existCellAt(row, col); };
    const core::GridPoint gridOffset{static_cast<int>(std::lround(offset.x)),
                                     static_cast<int>(std::lround(offset.y))};
    core::checkForClearRowsAndCols(boardView(), block->getBlockView(), gridOffset, clearList, rowsCleared,
                                   columnsCleared, occupied);
}

// Finds, scores and clears the lines for a block at an offset without testing whether it fits.
// onDropBlocks does not need it, because its plan already holds the lines and the score.
void TableCom::checkClearAndRunFuctions(BlockCom* block, const engine::Vec2& offset) {
    if (!m_board || !block) return;
    const core::GridPoint gridOffset{static_cast<int>(std::lround(offset.x)),
                                     static_cast<int>(std::lround(offset.y))};
    const core::FitSearchBoard cells = readBoard();
    // The snapshot answers the opposite question, hence the negation: a position it does not
    // accept counts as taken.
    const auto occupied = [&cells](int row, int col) { return !cells.accepts(row, col); };
    const core::ClearedLines lines =
        core::findClearedLines(boardView(), block->getBlockView(), gridOffset, occupied);
    runClears(block, gridOffset, lines,
              core::scoreDrop(lines.rowsCleared, lines.columnsCleared, block->getBlockScore()));
}

// Reports the score first, then plays the clear sound and removes the cells. It uses m_board
// unchecked, so callers must have a board. The lines were found beforehand, so removing cells
// cannot change which ones are cleared.
void TableCom::runClears(BlockCom* block, core::GridPoint offset, const core::ClearedLines& lines,
                         const core::DropScore& score) {
    if (m_onIncreaseScore) m_onIncreaseScore(score.total());
    if (m_onIncreaseScoreV2) {
        engine::Vec2 where = engine::Vec2::kZero;
        auto draw = [](int lo, int hi) { return sharedRandom(lo, hi); };
        // When no point is drawn, the score is reported at the zero position.
        if (const auto point = core::drawScorePoint(lines.positions, block->getBlockView(), offset, draw))
            where = calculateNodePosition(static_cast<float>(point->y), static_cast<float>(point->x));
        m_onIncreaseScoreV2(score.linePoints(), score.cells, where);
    }
    if (lines.lines() >= 1) SoundManager::getInstance()->playSoundEffectClearRows(false, 1.0f);
    // A position where a cleared row crosses a cleared column is listed twice; the second finds it empty.
    for (const core::GridPoint& point : lines.positions) {
        if (m_board->getMatrix()->at(point.y, point.x) != core::kBoardVoid &&
            m_board->existCellAt(point.y, point.x))
            m_board->removeCellAt(point.y, point.x, true);
    }
}

// With `force` set the answer is false even where the block fits.
bool TableCom::checkBlockCanPlaceInBoard(BlockCom* block, bool force) const {
    if (!m_board || !block) return false;
    return readBoard().findFirstFit(block->getBlockView()).has_value() && !force;
}

// True when no entry is true, which includes an empty list of blocks and a missing board.
bool TableCom::checkOutOfMove() const {
    const std::vector<bool> fits = checkBlocksFit();
    return std::find(fits.begin(), fits.end(), true) == fits.end();
}

// Entry i belongs to m_blocks[i]. Without a board the list keeps its full length and every entry
// is false.
std::vector<bool> TableCom::checkBlocksFit() const {
    if (!m_board) return std::vector<bool>(m_blocks.size(), false);
    return core::findFittingBlocks(readBoard(), heldViews());
}

void TableCom::showWhichBlocksFit(const std::vector<bool>& fits) {
    // Stops at the shorter list, so a result made for a different number of blocks cannot index
    // past the end.
    for (std::size_t i = 0; i < m_blocks.size() && i < fits.size(); ++i)
        m_blocks[i]->blurRenderer(!fits[i]);
}

// A snapshot: it starts from the matrix's positions and marks those holding a live cell. It does
// not follow later changes, so it has to be taken again once the board has changed.
core::FitSearchBoard TableCom::readBoard() const {
    core::FitSearchBoard cells = core::FitSearchBoard::positionsOf(boardView());
    if (m_board)
        for (const auto& [key, cell] : m_board->getCellMap())
            if (cell) cells.occupy(key.second, key.first); // the key is (column, row)
    return cells;
}

// Every block gets a view, released or not, which keeps the indices in step with m_blocks.
std::vector<core::BlockView> TableCom::heldViews(const BlockCom* released) const {
    std::vector<core::BlockView> views;
    views.reserve(m_blocks.size());
    for (const BlockCom* block : m_blocks) {
        views.push_back(block->getBlockView());
        // Only the copy is marked. The plan needs the holder as it will be after the drop, but the
        // block itself is not released until the drop is accepted.
        if (block == released) views.back().isReadyToRelease = true;
    }
    return views;
}

// Also true when there are no blocks at all.
bool TableCom::checkAllBlocksAlreadyRelease() const {
    for (const BlockCom* block : m_blocks)
        if (!block->getIsReadyToRelease()) return false;
    return true;
}
