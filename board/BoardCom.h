// BoardCom: the board on screen. It draws the frame picture, one background tile per board position
// and one cell per filled position, and keeps the map of which positions hold a cell; cells are
// added from blocks, cleared (with their flying-off animation), previewed in another colour and
// greyed. The board's matrix is owned (see GridCom); the tile layer and the cells' nodes are owned
// by the scene graph under the board's node, and the cell map only borrows the cells.
#pragma once

#include "board/CellCom.h"
#include "board/GridCom.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

class BoardCom : public GridCom {
public:
    static constexpr const char* kComponentName = "BoardCom";
    // Key of the cell map: (x = column, y = row).
    using CellKey = std::pair<int, int>;

    BoardCom();
    // A board over `matrix` (owned from now on); null when it cannot be set up.
    static BoardCom* create(std::unique_ptr<core::TableMatrix> matrix);
    bool init(std::unique_ptr<core::TableMatrix> matrix) override;
    // The default board: rows 6 to 13 of the frame are empty positions, the rest void.
    static std::unique_ptr<core::TableMatrix> createBoardMatrixForDefaultBoard();
    // Whether `matrix` can be a board of this game: the 19 × 8 frame with positions (empty, or
    // filled with a cell of one of the six colours) exactly in rows 6 to 13 and void everywhere else.
    static bool isValidBoardMatrix(const core::TableMatrix& matrix);

    // Builds the tile layer, the tiles and the cells when the board's node joins the scene.
    void onEnter() override;
    void drawSolid();
    void loadCells();

    // Moves `cell` (a block's) onto the board at (row, col).
    void addCellAt(CellCom* cell, int row, int col);
    // Takes the cell at (row, col) off the board; `animate` lets it jump away spinning.
    void removeCellAt(int row, int col, bool animate);
    bool existCellAt(int row, int col) const;
    // True when no position holds a cell.
    bool isVoidBoard() const;
    // The cell at (row, col), or null.
    CellCom* getCellAt(int row, int col) const;

    // Shows the cells at `points` (x = column, y = row) in `colour`, a preview of a clear.
    void highlightRowsColsWillClear(const std::vector<core::GridPoint>& points, core::CellColorType colour);
    void removeHighlightClearRowsCols();
    // Greys every cell one after another, 0.023 s apart, and calls `callback` 1.5 s after the start.
    void grayAllAvailableCell(std::function<void()> callback);

    engine::Node* getTileLayer() const { return m_tileLayer; }
    const std::map<CellKey, CellCom*>& getCellMap() const { return m_cellMap; }

private:
    float waveDelay(int row, int col) const;

    engine::Node* m_tileLayer = nullptr; // child of the owner, made on entry
    std::map<CellKey, CellCom*> m_cellMap;
    bool m_built = false;
};
