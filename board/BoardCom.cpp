/*
 * Builds the board's picture from its matrix and keeps three things in step: the matrix codes, the
 * map from position to cell, and the cell nodes in the scene. Entering the scene lays out the
 * frame, tiles and starting cells once; later, cells arrive from blocks through addCellAt and
 * leave through removeCellAt, which both update map and matrix together. Questions about what is
 * on the board are answered from the map, where a null entry means an empty or void position. The
 * preview and the greying change only how cells look. Map keys and grid points are (column, row),
 * while the methods take (row, column), so the order swaps at each lookup.
 */
#include "board/BoardCom.h"

#include "app/ResolutionManager.h"
#include "app/Util.h"
#include "core/BlockShapes.h"
#include "engine/base/CallFunc.h"
#include "engine/base/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/base/FadeIn.h"
#include "engine/base/JumpBy.h"
#include "engine/base/Node.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RemoveSelf.h"
#include "engine/base/RotateBy.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Sequence.h"
#include "engine/base/Spawn.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Sprite.h"

namespace {
constexpr int kTileLayerZ = 1;
constexpr int kCellZ = 2;
constexpr int kPlacedCellZ = 1;
constexpr int kFlyingCellZ = 15;
// Seconds of delay for each row or column of distance in the opening wave.
constexpr float kWaveStep = 0.05f;
// A full default board has 8 × 8 = 64 cells, so the last one starts greying after 63 × 0.023 =
// 1.449 s, just before the callback at kGrayDuration.
constexpr float kGrayStep = 0.023f;
constexpr float kGrayDuration = 1.5f;
} // namespace

BoardCom::BoardCom() {
    setName(kComponentName);
}

BoardCom* BoardCom::create(std::unique_ptr<core::TableMatrix> matrix) {
    return engine::createAndInit<BoardCom>(std::move(matrix));
}

bool BoardCom::init(std::unique_ptr<core::TableMatrix> matrix) {
    return GridCom::init(std::move(matrix));
}

std::unique_ptr<core::TableMatrix> BoardCom::createBoardMatrixForDefaultBoard() {
    return core::createBoardMatrixForDefaultBoard();
}

bool BoardCom::isValidBoardMatrix(const core::TableMatrix& matrix) {
    // The size is checked first because the loops below read the fixed frame range without asking
    // the matrix.
    if (matrix.getRowCount() != core::kFrameRows || matrix.getColumnCount() != core::kFrameColumns)
        return false;
    for (int row = 0; row < core::kFrameRows; ++row) {
        const bool inBoard = row >= core::kDefaultBoardFirstRow && row <= core::kDefaultBoardLastRow;
        for (int col = 0; col < core::kFrameColumns; ++col) {
            const core::CellCode code = matrix.at(row, col);
            // A filled position stores its colour plus one: code 4 is colour 3.
            const bool fits =
                inBoard ? code == core::kBoardEmpty || core::isCellColor(code - 1) : code == core::kBoardVoid;
            if (!fits) return false;
        }
    }
    return true;
}

void BoardCom::onEnter() {
    GridCom::onEnter();
    engine::Node* owner = getOwner();
    // The board is built once; leaving and re-joining the scene keeps what is on it.
    if (!owner || m_built) return;
    // Set before anything is built; the tile layer must then exist before drawSolid, which draws
    // no tiles without it.
    m_built = true;
    owner->setCascadeOpacityEnabled(true);
    m_tileLayer = engine::DrawNode::create(2.0f);
    m_tileLayer->setPosition(engine::Vec2::kZero);
    m_tileLayer->setCascadeOpacityEnabled(true);
    owner->addChild(m_tileLayer, kTileLayerZ);
    drawSolid();
    loadCells();
}

// Delay of a position in the opening wave, growing diagonally: two rows and three columns on from
// the reference point gives 5 × 0.05 = 0.25 s. Tiles and cells both use it, so a cell appears
// together with its tile.
float BoardCom::waveDelay(int row, int col) const {
    return kWaveStep * static_cast<float>((row - m_limits.bot.y) + (col - m_limits.top.x));
}

void BoardCom::drawSolid() {
    engine::Node* owner = getOwner();
    if (!owner) return;
    if (engine::Sprite* frame = Util::createSprite("board_game", engine::Vec2{0.0f, m_cellSize.height})) {
        frame->setScale(ResolutionManager::getInstance()->getScaleCellRatio() * 1.08f);
        owner->addChild(frame);
    }
    if (!m_tileLayer) return;
    for (int row = m_limits.bot.y; row <= m_limits.top.y; ++row) {
        for (int col = m_limits.left.x; col <= m_limits.right.x; ++col) {
            if (m_matrix->at(row, col) == core::kBoardVoid) continue;
            // Subtracting m_centerPos puts the tile in the owner's coordinates; loadCells and
            // addCellAt use the same formula, which keeps cells exactly over their tiles.
            engine::Sprite* tile =
                Util::createSprite("block_board_2.png", calculateNodePosition(row, col) - m_centerPos);
            if (!tile) continue;
            tile->setContentSize(engine::Size{m_cellSize.width - 2.0f, m_cellSize.height - 2.0f});
            tile->setScale(1.2f);
            // Starts transparent and a fifth too large, then shrinks and fades in when the wave
            // reaches it.
            tile->setOpacity(0);
            m_tileLayer->addChild(tile);
            tile->runAction(engine::Sequence::create(
                engine::DelayTime::create(waveDelay(row, col)),
                engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.0f), engine::FadeIn::create(0.2f))));
        }
    }
}

void BoardCom::loadCells() {
    engine::Node* owner = getOwner();
    if (!owner) return;
    const float cellScale = CellCom::nodeScaleFor(m_cellSize.width);
    for (int row = 0; row < m_matrix->getRowCount(); ++row) {
        const int columns = static_cast<int>(m_matrix->getRows()[static_cast<std::size_t>(row)].size());
        for (int col = 0; col < columns; ++col) {
            // Each position gets an entry, even a void or empty one.
            m_cellMap[{col, row}] = nullptr;
            const int code = m_matrix->at(row, col);
            // Codes below 2 are not cells: the first colour is stored as 2.
            if (code < 2) continue;
            // A style in m_cellTypeShow replaces the colour of all loaded cells; the matrix keeps
            // its own codes.
            const auto colour = static_cast<core::CellColorType>(
                m_cellTypeShow != core::kCellColorNone ? static_cast<int>(m_cellTypeShow) : code - 1);
            CellCom* cell = CellCom::create(colour);
            engine::Node* node = engine::Node::create();
            if (!cell || !node) continue;
            node->setScale(cellScale);
            node->setCascadeOpacityEnabled(true);
            node->setPosition(calculateNodePosition(row, col) - m_centerPos);
            node->addComponent(cell);
            owner->addChild(node, kCellZ);
            m_cellMap[{col, row}] = cell;
            node->setOpacity(0);
            node->runAction(engine::Sequence::create(engine::DelayTime::create(waveDelay(row, col)),
                                                     engine::FadeIn::create(0.2f)));
        }
    }
}

void BoardCom::addCellAt(CellCom* cell, int row, int col) {
    engine::Node* owner = getOwner();
    engine::Node* node = cell ? cell->getOwner() : nullptr;
    if (!owner || !node) return;
    // Hold the node while it changes parent, so that leaving the block does not free it.
    engine::RefPtr<engine::Node> keep(node);
    node->stopAllActions();
    node->removeFromParentAndCleanup(true);
    owner->addChild(node, kPlacedCellZ);
    // Must come after stopAllActions, which would cancel it. The cell jumps to its place at once
    // and only its size is eased, from the block's scale to the board's.
    node->runAction(engine::ScaleTo::create(0.2f, CellCom::nodeScaleFor(m_cellSize.width)));
    node->setPosition(calculateNodePosition(static_cast<float>(row), static_cast<float>(col)) - m_centerPos);
    m_cellMap[{col, row}] = cell;
    if (m_matrix->contains(row, col))
        m_matrix->set(row, col, core::boardCodeForColor(cell->getCellColorType()));
}

// Looks up with find, so asking about an unknown position does not add an entry to the map.
CellCom* BoardCom::getCellAt(int row, int col) const {
    const auto found = m_cellMap.find({col, row});
    return found == m_cellMap.end() ? nullptr : found->second;
}

bool BoardCom::existCellAt(int row, int col) const {
    return getCellAt(row, col) != nullptr;
}

// Looks at the values, not the map's size, because cleared positions stay in the map as null.
bool BoardCom::isVoidBoard() const {
    for (const auto& entry : m_cellMap)
        if (entry.second) return false;
    return true;
}

// Does nothing on a position without a cell. Map and matrix are cleared before the node goes, so
// the position is free at once, even while the old cell is still flying away.
void BoardCom::removeCellAt(int row, int col, bool animate) {
    const auto found = m_cellMap.find({col, row});
    if (found == m_cellMap.end() || !found->second) return;
    CellCom* cell = found->second;
    found->second = nullptr;
    m_matrix->set(row, col, core::kBoardEmpty);
    engine::Node* node = cell->getOwner();
    if (!node) return;
    if (!animate) {
        node->removeFromParent();
        return;
    }
    const int side = engine::Random::randomInt(0, 1);
    // The sideways travel and the spin share the sign chosen by `side`. The fall depends on the
    // screen: at a visible height of 1280 it is 250 - 1280 = -1030.
    const int travel = side == 1 ? engine::Random::randomInt(80, 320) : engine::Random::randomInt(-320, -80);
    const float spin = side == 1 ? 250.0f : -250.0f;
    const float fall = 250.0f - engine::Director::getInstance().getVisibleSize().height;
    node->setLocalZOrder(kFlyingCellZ);
    // The spawn lasts as long as its longer part, so the node removes itself after 1.1 s, not 1.0
    // s.
    node->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::RotateBy::create(1.1f, spin),
            engine::JumpBy::create(1.0f, engine::Vec2{static_cast<float>(travel), fall}, 400.0f, 1)),
        engine::RemoveSelf::create()));
}

void BoardCom::highlightRowsColsWillClear(const std::vector<core::GridPoint>& points,
                                          core::CellColorType colour) {
    for (const core::GridPoint& point : points) {
        CellCom* cell = getCellAt(point.y, point.x);
        // A cell already showing another colour is left alone, so repeated calls during a drag are
        // cheap; to switch the preview to a new colour, remove the old highlight first.
        if (cell && !cell->getIsWrongSpr()) cell->changeSprWithCustomCellColorType(colour);
    }
}

// Finds the previewed cells by their flag, so no list of highlighted points has to be kept.
void BoardCom::removeHighlightClearRowsCols() {
    for (const auto& entry : m_cellMap)
        if (entry.second && entry.second->getIsWrongSpr()) entry.second->changeSprWithCurrentCellColorType();
}

void BoardCom::grayAllAvailableCell(std::function<void()> callback) {
    float delay = 0.0f;
    for (int row = 0; row < m_matrix->getRowCount(); ++row) {
        const int columns = static_cast<int>(m_matrix->getRows()[static_cast<std::size_t>(row)].size());
        for (int col = 0; col < columns; ++col) {
            CellCom* cell = getCellAt(row, col);
            if (!cell || !cell->getOwner()) continue;
            // The waiting action holds its own reference, so the cell still exists when its turn
            // comes.
            engine::RefPtr<CellCom> keep(cell);
            cell->getOwner()->runAction(engine::Sequence::create(
                engine::DelayTime::create(delay), engine::CallFunc::create([keep] { keep->grayCellSpr(); })));
            // The delay stops growing once it reaches the limit, so further cells would all turn
            // grey together.
            if (delay < kGrayDuration) delay += kGrayStep;
        }
    }
    // The callback's timer runs on the board's node, independent of the cells: an empty board
    // still calls back after 1.5 s, but without an owner the callback is not run.
    if (engine::Node* owner = getOwner()) {
        owner->runAction(engine::Sequence::create(engine::DelayTime::create(kGrayDuration),
                                                  engine::CallFunc::create([callback = std::move(callback)] {
                                                      if (callback) callback();
                                                  })));
    }
}
