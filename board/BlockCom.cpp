/*
 * Draws a block's matrix as cell nodes under one renderer node, centred on the filled part of the
 * shape, with a translucent copy of the cells as its shadow. A new matrix passes through
 * changeMatrix, which recomputes the limits before the redraw, because the centre is taken from
 * them. The redraw also refills the cell map and the score; dimming, greying and the ghost look
 * then act on what it built. The renderer moves with the owner node, whereas the shadow hangs from
 * the owner's parent and is placed separately.
 */
#include "board/BlockCom.h"

#include "app/Util.h"
#include "core/BlockShapes.h"
#include "engine/base/CallFunc.h"
#include "engine/base/MoveTo.h"
#include "engine/base/Node.h"
#include "engine/base/Sequence.h"
#include "engine/render/BordersNode.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRendererZ = 1;
constexpr std::uint8_t kShadowOpacity = 150;
constexpr std::uint8_t kDimmedOpacity = 100;
constexpr std::uint8_t kBlockedGhostOpacity = 180;
constexpr float kMoveBackDuration = 0.15f;

// An owner that is null or not a BordersNode is left alone, since the cast then gives null.
void reachBorders(engine::Node* owner, bool reach) {
    if (auto* node = dynamic_cast<engine::BordersNode*>(owner)) node->setReachesBorders(reach);
}
} // namespace

BlockCom::BlockCom() {
    setName(kComponentName);
}

BlockCom::~BlockCom() = default;

BlockCom* BlockCom::create(std::unique_ptr<core::TableMatrix> matrix) {
    return engine::createAndInit<BlockCom>(std::move(matrix));
}

bool BlockCom::init(std::unique_ptr<core::TableMatrix> matrix) {
    return GridCom::init(std::move(matrix));
}

std::unique_ptr<core::TableMatrix> BlockCom::createTableMatrixForBlock(core::BlockDefaulType type,
                                                                       core::CellColorType colour,
                                                                       int rowOffset, int colOffset,
                                                                       int unused) {
    return core::createTableMatrixForBlock(type, colour, rowOffset, colOffset, unused);
}

// Accepts a matrix of the frame's size that is either empty or holds exactly one known shape in a
// single colour. It finds the shape's lowest row and leftmost column, then redraws every shape
// with the same cell count from that corner and compares whole matrices.
bool BlockCom::isValidBlockMatrix(const core::TableMatrix& matrix) {
    if (matrix.getRowCount() != core::kFrameRows || matrix.getColumnCount() != core::kFrameColumns)
        return false;
    int lowestRow = core::kFrameRows;
    int leftmostColumn = core::kFrameColumns;
    int colour = 0;
    int cells = 0;
    for (int row = 0; row < core::kFrameRows; ++row) {
        for (int col = 0; col < core::kFrameColumns; ++col) {
            const int code = matrix.at(row, col);
            if (code == 0) continue;
            // colour stays 0 until the first filled cell, so that cell sets the colour which the
            // later ones must match.
            if (!core::isCellColor(code) || (colour != 0 && code != colour)) return false;
            colour = code;
            ++cells;
            lowestRow = std::min(lowestRow, row);
            leftmostColumn = std::min(leftmostColumn, col);
        }
    }
    if (cells == 0) return true;
    // The same shape drawn from the same corner must give the same matrix; the cell count keeps a
    // shape clipped at the frame's edge from passing for a whole one.
    for (int type = core::kFirstBlockType; type <= core::kLastBlockType; ++type) {
        const auto shape = static_cast<core::BlockDefaulType>(type);
        if (core::shapeCellCount(shape) != cells) continue;
        const auto drawn = core::createTableMatrixForBlock(shape, static_cast<core::CellColorType>(colour),
                                                           lowestRow, leftmostColumn);
        if (drawn && *drawn == matrix) return true;
    }
    return false;
}

int BlockCom::getId() const {
    return m_id;
}
void BlockCom::setId(int id) {
    m_id = id;
}
engine::Vec2 BlockCom::getStartPosOwner() const {
    return m_startPosOwner;
}
void BlockCom::setStartPosOwner(const engine::Vec2& position) {
    m_startPosOwner = position;
}
bool BlockCom::getIsReadyToRelease() const {
    return m_isReadyToRelease;
}
void BlockCom::setIsReadyToRelease(bool ready) {
    m_isReadyToRelease = ready;
}
int BlockCom::getBlockScore() const {
    return m_blockScore;
}
void BlockCom::setBlockScore(int score) {
    m_blockScore = score;
}
engine::Vec2 BlockCom::getHintAddtion() const {
    return m_hintAddtion;
}
void BlockCom::setHintAddtion(const engine::Vec2& offset) {
    m_hintAddtion = offset;
}
bool BlockCom::getIsOnlyAvailableInHintAddition() const {
    return m_isOnlyAvailableInHintAddition;
}
void BlockCom::setIsOnlyAvailableInHintAddition(bool only) {
    m_isOnlyAvailableInHintAddition = only;
}

// The hint offset is stored as floats but counts whole cells, so it is rounded to the nearest:
// 2.9999 becomes 3, where a plain cast would give 2.
core::BlockView BlockCom::getBlockView() const {
    const engine::Vec2 hint = getHintAddtion();
    return core::BlockView{
        getMatrix(), getLimits(), getIsReadyToRelease(), getIsOnlyAvailableInHintAddition(),
        core::GridPoint{static_cast<int>(std::lround(hint.x)), static_cast<int>(std::lround(hint.y))}};
}

void BlockCom::changeMatrix(std::unique_ptr<core::TableMatrix> matrix) {
    replaceMatrix(std::move(matrix));
    calculateLimitCordinates();
    reloadBlocksUIAndCalculateBlockScore();
}

// The division is done in floats to keep half cells: rows 11 to 12 have their centre at 11.5, rows
// 11 to 13 at 12.
float BlockCom::getCenterRow() const {
    return static_cast<float>(m_limits.bot.y) + static_cast<float>(m_limits.top.y - m_limits.bot.y) / 2.0f;
}

float BlockCom::getCenterColumn() const {
    return static_cast<float>(m_limits.left.x) +
           static_cast<float>(m_limits.right.x - m_limits.left.x) / 2.0f;
}

// Can be called again at any time: existing renderer and shadow nodes are emptied and reused, not
// added twice. Without an owner it returns at once and leaves the score as it was.
void BlockCom::reloadBlocksUIAndCalculateBlockScore() {
    engine::Node* owner = getOwner();
    if (!owner) return;
    if (m_renderer) {
        m_renderer->removeAllChildren();
        m_renderer->setScale(1.0f);
    } else {
        m_renderer = engine::Node::create();
        // Opacity has to cascade here and on each cell's node below, or fading the renderer would
        // not reach the cells.
        m_renderer->setCascadeOpacityEnabled(true);
        owner->addChild(m_renderer.get(), kRendererZ);
    }
    if (m_shadow) {
        m_shadow->removeAllChildren();
    } else {
        m_shadow = engine::Node::create();
        m_shadow->setCascadeOpacityEnabled(true);
        m_shadow->setVisible(false);
        m_shadow->setOpacity(kShadowOpacity);
        // As a sibling of the owner, the shadow can stay on its landing place while the owner is
        // dragged.
        if (owner->getParent()) owner->getParent()->addChild(m_shadow.get());
    }
    const engine::Vec2 centre = calculateNodePosition(getCenterRow(), getCenterColumn());
    m_renderer->setPosition(centre);

    // These belong to the previous drawing: the cells' nodes have just been removed, the score is
    // counted afresh, and a hint restriction must not pass to a new shape.
    m_cellMap.clear();
    m_blockScore = 0;
    m_isOnlyAvailableInHintAddition = false;

    const float cellScale = CellCom::nodeScaleFor(m_cellSize.width);
    for (int row = 0; row < m_matrix->getRowCount(); ++row) {
        const int columns = static_cast<int>(m_matrix->getRows()[static_cast<std::size_t>(row)].size());
        for (int col = 0; col < columns; ++col) {
            const int code = m_matrix->at(row, col);
            if (code < 1) continue;
            // A set m_cellTypeShow overrides the colour drawn for every cell; the matrix keeps its
            // own codes.
            const auto colour = static_cast<core::CellColorType>(
                m_cellTypeShow != core::kCellColorNone ? m_cellTypeShow : code);
            // A cell sits at its frame position relative to the shape's middle, so that the block
            // moved by whole cells lands its cells on the board positions that many cells away.
            const engine::Vec2 position =
                calculateNodePosition(static_cast<float>(row), static_cast<float>(col)) - centre;
            CellCom* cell = CellCom::create(colour);
            engine::Node* node = engine::Node::create();
            if (!cell || !node) continue;
            node->setScale(cellScale);
            node->addComponent(cell);
            node->setPosition(position);
            node->setCascadeOpacityEnabled(true);
            m_renderer->addChild(node);
            // The key is column first, then row, the reverse of the matrix's at(row, col);
            // clearCellAt relies on the same order.
            m_cellMap[{col, row}] = cell;
            // One point for each cell drawn, so a full 3 × 3 block scores 9.
            ++m_blockScore;
            if (engine::Sprite* shade = Util::createSprite(CellCom::frameNameFor(colour), position)) {
                shade->setContentSize(m_cellSize);
                m_shadow->addChild(shade);
            }
        }
    }
}

// Reads the matrix at the leftmost limit, so the answer ignores m_cellTypeShow. In a block of one
// colour any filled cell would serve equally.
core::CellColorType BlockCom::getRepresentCellType() const {
    return static_cast<core::CellColorType>(m_matrix->at(m_limits.left.y, m_limits.left.x));
}

// Also takes off the grey that showGhost may have left, so the two looks never mix.
void BlockCom::blurRenderer(bool dim) {
    if (!m_renderer) return;
    m_renderer->setOpacity(dim ? kDimmedOpacity : 255);
    greyCells(false);
}

void BlockCom::showGhost(bool fits) {
    if (!m_renderer) return;
    m_renderer->setOpacity(fits ? 255 : kBlockedGhostOpacity);
    greyCells(!fits);
}

void BlockCom::greyCells(bool grey) {
    for (const auto& [at, cell] : m_cellMap)
        if (cell && cell->getSprite()) cell->getSprite()->setGrayscale(grey);
}

// Every running action of the owner is stopped first, so that no earlier move pulls against this
// one. The tag goes on the whole sequence, and the border setting is reset only if the sequence
// runs to its end.
void BlockCom::moveBackBlock(int tag) {
    engine::Node* owner = getOwner();
    if (!owner) return;
    owner->stopAllActions();
    // Seen all the way home from beside the frame; at home it keeps inside the frame again.
    engine::Action* move = engine::Sequence::create(
        engine::MoveTo::create(kMoveBackDuration, m_startPosOwner),
        engine::CallFunc::create([](engine::Node* node) { reachBorders(node, false); }));
    move->setTag(tag);
    owner->runAction(move);
}

void BlockCom::setHeldOverBorders(bool over) {
    reachBorders(getOwner(), over);
}

// row and col are offsets in cells from the shape's place in its frame, not a board cell: a shape
// centred on row 12 shown with row -3 is centred on row 9.
void BlockCom::showShadowRenderAtPos(int row, int col) {
    if (!m_shadow) return;
    m_shadow->setPosition(calculateNodePosition(getCenterRow() + static_cast<float>(row),
                                                getCenterColumn() + static_cast<float>(col)));
    m_shadow->setVisible(true);
}

void BlockCom::hideShadow() {
    if (m_shadow) m_shadow->setVisible(false);
}

// Dropping the pointer as well makes the next redraw create a new shadow, hidden until it is
// placed.
void BlockCom::removeShadow() {
    if (m_shadow) m_shadow->removeFromParent();
    m_shadow.reset();
}

// The map is emptied too, because its cells sit on the nodes being removed; the matrix and score
// stay.
void BlockCom::removeRenderer() {
    if (m_renderer) m_renderer->removeFromParent();
    m_renderer.reset();
    m_cellMap.clear();
}

// Only the map entry goes: the cell's node, the matrix and the score are untouched, but greyCells
// no longer reaches that cell.
void BlockCom::clearCellAt(int row, int col) {
    m_cellMap.erase({col, row});
}
