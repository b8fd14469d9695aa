// GridCom: the common base of the board, block and table components. It owns one TableMatrix laid
// out in the 19 × 8 table frame, knows the size of one cell on screen and the screen centre of the
// frame, keeps the matrix's limit coordinates and turns a (row, column) into a point. The matrix is
// owned: it is freed when it is replaced or when the component is destroyed.
#pragma once

#include "core/CellTypes.h"
#include "core/LimitCoordinates.h"
#include "core/TableMatrix.h"
#include "engine/base/Component.h"
#include "engine/base/Geometry.h"

#include <memory>

class GridCom : public engine::Component {
public:
    static constexpr const char* kComponentName = "GridCom";

    GridCom();
    ~GridCom() override;

    // Centre = middle of the visible area, 15 units low; cell size = the board cell of the
    // resolution manager.
    virtual void calculateCellSizeAndCenterPos();
    // Recomputes the four limit points from the matrix (a matrix without cells leaves them as they are).
    virtual void calculateLimitCordinates();

    virtual engine::Vec2 getLeftCoordinate() const;
    virtual void setLeftCoordinate(const engine::Vec2& point);
    virtual engine::Vec2 getRightCoordinate() const;
    virtual void setRightCoordinate(const engine::Vec2& point);
    virtual engine::Vec2 getTopCoordinate() const;
    virtual void setTopCoordinate(const engine::Vec2& point);
    virtual engine::Vec2 getBotCoordinate() const;
    virtual void setBotCoordinate(const engine::Vec2& point);
    // When non-zero, every cell this component draws shows this colour instead of its own.
    virtual core::CellColorType getCellTypeShow() const;
    virtual void setCellTypeShow(core::CellColorType type);

    // Takes ownership of `matrix` (a null matrix is taken as a grid without rows), then measures
    // the geometry and the limit coordinates.
    virtual bool init(std::unique_ptr<core::TableMatrix> matrix);

    // The screen point of grid position (row, col) relative to the frame's centre: rows and
    // columns may be fractional.
    engine::Vec2 calculateNodePosition(float row, float col) const;

    core::TableMatrix* getMatrix() const { return m_matrix.get(); }
    const core::LimitCoordinates& getLimits() const { return m_limits; }
    const engine::Size& getCellSize() const { return m_cellSize; }
    const engine::Vec2& getCenterPos() const { return m_centerPos; }

protected:
    // Frees the current matrix and takes `matrix` (null becomes an empty grid).
    void replaceMatrix(std::unique_ptr<core::TableMatrix> matrix);

    std::unique_ptr<core::TableMatrix> m_matrix = std::make_unique<core::TableMatrix>();
    engine::Size m_cellSize;
    engine::Vec2 m_centerPos;
    core::LimitCoordinates m_limits;
    core::CellColorType m_cellTypeShow = core::kCellColorNone;

private:
    using engine::Component::init;
};
