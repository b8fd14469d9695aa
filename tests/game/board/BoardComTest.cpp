// The board on screen: its map of cells and the matrix codes kept in step with it, the preview
// colours, the greying schedule, the diagonal fade-in of tiles and cells, and the cell geometry.
#include "BoardFixture.h"

#include "engine/base/Node.h"
#include "engine/render/Sprite.h"

namespace boardtest {
namespace {

class BoardComTest : public BoardFixture {
protected:
    // A board of its own, on a node of the running scene placed as the table places it.
    BoardCom* bareBoard(const std::vector<std::string>& art) {
        m_scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(m_scene);
        engine::Node* node = engine::Node::create();
        BoardCom* board = BoardCom::create(boardFromArt(art));
        node->setPosition(engine::Vec2{kWidth / 2.0f, kHeight / 2.0f - 15.0f});
        node->addComponent(board);
        m_scene->addChild(node);
        return board;
    }

    // A loose cell on a node of the scene, as a block holds it.
    CellCom* looseCell(core::CellColorType colour) {
        engine::Node* node = engine::Node::create();
        CellCom* cell = CellCom::create(colour);
        node->addComponent(cell);
        m_scene->addChild(node);
        return cell;
    }

    static bool showsFrame(const CellCom* cell, int frame) {
        return cell->getSprite() && cell->getSprite()->isVisible() &&
               cell->getSprite()->getSpriteFrame() ==
                   engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("block_" +
                                                                                 std::to_string(frame));
    }
};

const std::vector<std::string> kFullArt(8, "11111111");

TEST_F(BoardComTest, CellsComeAndGoTogetherWithTheirBoardCodes) {
    BoardCom* board = bareBoard({});
    EXPECT_TRUE(board->isVoidBoard());
    EXPECT_FALSE(board->existCellAt(5, 0)); // void
    EXPECT_FALSE(board->existCellAt(6, 0)); // empty

    CellCom* cell = looseCell(core::kCellColor4);
    board->addCellAt(cell, 9, 3);
    EXPECT_TRUE(board->existCellAt(9, 3));
    EXPECT_EQ(board->getMatrix()->at(9, 3), 5);
    EXPECT_EQ(cell->getOwner()->getParent(), board->getOwner());
    EXPECT_EQ(cell->getOwner()->getPosition(), board->calculateNodePosition(9, 3) - board->getCenterPos());
    EXPECT_FALSE(board->isVoidBoard());

    const core::TableMatrix before = *board->getMatrix();
    board->removeCellAt(10, 3, true); // nothing there
    EXPECT_EQ(*board->getMatrix(), before);

    board->removeCellAt(9, 3, false);
    EXPECT_FALSE(board->existCellAt(9, 3));
    EXPECT_EQ(board->getMatrix()->at(9, 3), core::kBoardEmpty);
    EXPECT_TRUE(board->isVoidBoard());
}

TEST_F(BoardComTest, PreviewColoursAreUndoneButACellShownInItsOwnColourIsLeftAlone) {
    BoardCom* board = bareBoard(
        {"........", "........", "........", "........", "........", "........", "........", "33......"});
    advance(kFrame);
    CellCom* first = board->getCellAt(6, 0);
    CellCom* second = board->getCellAt(6, 1);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(showsFrame(first, 2));

    board->highlightRowsColsWillClear({{0, 6}}, core::kCellColor3); // its own colour
    board->highlightRowsColsWillClear({{1, 6}}, core::kCellColor5);
    EXPECT_FALSE(first->getIsWrongSpr());
    EXPECT_TRUE(second->getIsWrongSpr());
    EXPECT_TRUE(showsFrame(second, 4));

    board->removeHighlightClearRowsCols();
    EXPECT_FALSE(second->getIsWrongSpr());
    EXPECT_TRUE(showsFrame(second, 2));
    EXPECT_TRUE(showsFrame(first, 2));
}

TEST_F(BoardComTest, GreyingVisitsCellsInRowOrderEvery23MillisecondsAndCallsBackAtOneAndAHalf) {
    BoardCom* board = bareBoard(kFullArt);
    int calls = 0;
    board->grayAllAvailableCell([&] { ++calls; });
    auto grey = [&](int k) { return board->getCellAt(6 + k / 8, k % 8)->isGray(); };

    advance(0.5f); // 0.5 s: the cells up to k = 21 (0.483 s) are grey, from k = 23 (0.529 s) not yet
    EXPECT_TRUE(grey(0));
    EXPECT_TRUE(grey(20));
    EXPECT_FALSE(grey(23));
    EXPECT_FALSE(grey(63));
    advance(0.96f); // 1.46 s: the last cell, due at 1.449 s, has turned
    EXPECT_TRUE(grey(63));
    EXPECT_EQ(calls, 0);
    advance(0.06f);
    EXPECT_EQ(calls, 1);
}

TEST_F(BoardComTest, GreyingAnEmptyBoardStillCallsBackAtOneAndAHalf) {
    BoardCom* board = bareBoard({});
    int calls = 0;
    board->grayAllAvailableCell([&] { ++calls; });
    advance(1.45f);
    EXPECT_EQ(calls, 0);
    advance(0.07f);
    EXPECT_EQ(calls, 1);
}

TEST_F(BoardComTest, TilesAndCellsFadeInAsADiagonalWaveFromTheBottomLeft) {
    BoardCom* board = bareBoard(kFullArt);
    engine::Node* tiles = board->getTileLayer();
    ASSERT_NE(tiles, nullptr);
    ASSERT_EQ(tiles->getChildrenCount(), 64u);
    auto tile = [&](int row, int col) {
        return tiles->getChildren()[static_cast<std::size_t>((row - 6) * 8 + col)];
    };
    auto cellNode = [&](int row, int col) { return board->getCellAt(row, col)->getOwner(); };

    EXPECT_EQ(tile(6, 0)->getPosition(), board->calculateNodePosition(6, 0) - board->getCenterPos());
    EXPECT_EQ(tile(6, 0)->getContentSize(), (engine::Size{70, 70}));
    EXPECT_FLOAT_EQ(tile(6, 0)->getScale(), 1.2f);
    EXPECT_EQ(tile(6, 0)->getOpacity(), 0);

    // The top-right corner waits 0.05 × (7 + 7) = 0.7 s.
    advance(0.4f);
    EXPECT_EQ(tile(6, 0)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(tile(6, 0)->getScale(), 1.0f);
    EXPECT_EQ(cellNode(6, 0)->getOpacity(), 255);
    EXPECT_EQ(tile(13, 7)->getOpacity(), 0);
    EXPECT_EQ(cellNode(13, 7)->getOpacity(), 0);
    advance(0.3f);
    EXPECT_EQ(tile(13, 7)->getOpacity(), 0);
    advance(0.35f);
    EXPECT_EQ(tile(13, 7)->getOpacity(), 255);
    EXPECT_FLOAT_EQ(tile(13, 7)->getScale(), 1.0f);
    EXPECT_EQ(cellNode(13, 7)->getOpacity(), 255);
    // Cells sit above the tiles and draw 70 units wide on the 72-unit pitch.
    EXPECT_EQ(cellNode(13, 7)->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(cellNode(13, 7)->getScale(), 1.0f);
}

TEST_F(BoardComTest, FramePositionsAreMeasuredFromTheCentreOfTheNineteenByEightFrame) {
    BoardCom* board = bareBoard({});
    const engine::Vec2 centre = board->getCenterPos();
    EXPECT_EQ(centre, (engine::Vec2{320, 553}));
    struct Case {
        float row, col, cellsRight, cellsUp;
    };
    for (const Case& c : {Case{6, 0, -3.5f, -2.5f}, Case{13, 7, 3.5f, 4.5f}, Case{9.5f, 3.5f, 0, 1}}) {
        const engine::Vec2 p = board->calculateNodePosition(c.row, c.col);
        EXPECT_FLOAT_EQ(p.x, centre.x + c.cellsRight * kCell) << c.row << "," << c.col;
        EXPECT_FLOAT_EQ(p.y, centre.y + c.cellsUp * kCell) << c.row << "," << c.col;
    }
}

} // namespace
} // namespace boardtest
