/*
 * Turns row and column numbers into screen points and keeps a grid's four limit points. The matrix
 * goes in first, then the cell size and centre are measured and the limits worked out from its
 * contents; replacing the matrix later does not redo those steps. Positions depend on that stored
 * geometry as well as on the matrix's row and column counts.
 */
#include "board/GridCom.h"

#include "app/Util.h"
#include "engine/base/Director.h"

GridCom::GridCom() {
    setName(kComponentName);
}

GridCom::~GridCom() = default;

bool GridCom::init(std::unique_ptr<core::TableMatrix> matrix) {
    if (!engine::Component::init()) return false;
    replaceMatrix(std::move(matrix));
    calculateCellSizeAndCenterPos();
    calculateLimitCordinates();
    return true;
}

void GridCom::replaceMatrix(std::unique_ptr<core::TableMatrix> matrix) {
    // Keeps m_matrix non-null, so the limit and position code can dereference it without a check.
    m_matrix = matrix ? std::move(matrix) : std::make_unique<core::TableMatrix>();
}

void GridCom::calculateCellSizeAndCenterPos() {
    auto& director = engine::Director::getInstance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size visible = director.getVisibleSize();
    m_centerPos = engine::Vec2{origin.x + visible.width / 2.0f, origin.y + visible.height / 2.0f - 15.0f};
    m_cellSize = Util::getCellSize();
}

void GridCom::calculateLimitCordinates() {
    core::calculateLimitCordinates(*m_matrix, m_limits);
}

engine::Vec2 GridCom::calculateNodePosition(float row, float col) const {
    // Integer halves of the frame, truncated toward zero; a grid without rows has no correction.
    float rowShift = 0.5f;
    float colShift = 0.5f;
    if (m_matrix->getRowCount() > 0) {
        const int halfRows = m_matrix->getRowCount() / 2;
        const int halfColumns = m_matrix->getColumnCount() / 2;
        // For 19 rows and 8 columns the halves are 9 and 4, giving shifts of -8.5 and -3.5: column
        // 0 lies 3.5 cell widths left of the centre, column 7 as far right, and row 9 half a cell
        // above it.
        rowShift = 0.5f - static_cast<float>(halfRows);
        colShift = 0.5f - static_cast<float>(halfColumns);
    }
    return engine::Vec2{m_centerPos.x + (col + colShift) * m_cellSize.width,
                        m_centerPos.y + (row + rowShift) * m_cellSize.height};
}

namespace {
engine::Vec2 toVec(const core::GridPoint& point) {
    return engine::Vec2{static_cast<float>(point.x), static_cast<float>(point.y)};
}
core::GridPoint toGrid(const engine::Vec2& point) {
    // The cast drops the fraction toward zero, so a limit set to 2.7 reads back as 2 and -1.5 as
    // -1.
    return core::GridPoint{static_cast<int>(point.x), static_cast<int>(point.y)};
}
} // namespace

engine::Vec2 GridCom::getLeftCoordinate() const {
    return toVec(m_limits.left);
}
void GridCom::setLeftCoordinate(const engine::Vec2& point) {
    m_limits.left = toGrid(point);
}
engine::Vec2 GridCom::getRightCoordinate() const {
    return toVec(m_limits.right);
}
void GridCom::setRightCoordinate(const engine::Vec2& point) {
    m_limits.right = toGrid(point);
}
engine::Vec2 GridCom::getTopCoordinate() const {
    return toVec(m_limits.top);
}
void GridCom::setTopCoordinate(const engine::Vec2& point) {
    m_limits.top = toGrid(point);
}
engine::Vec2 GridCom::getBotCoordinate() const {
    return toVec(m_limits.bot);
}
void GridCom::setBotCoordinate(const engine::Vec2& point) {
    m_limits.bot = toGrid(point);
}

core::CellColorType GridCom::getCellTypeShow() const {
    return m_cellTypeShow;
}
void GridCom::setCellTypeShow(core::CellColorType type) {
    m_cellTypeShow = type;
}
