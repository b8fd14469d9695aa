// A block on screen: its cells, score and shadow rebuilt from its matrix, dimming, and where the
// shadow lands for an offset.
#include "BoardFixture.h"

#include "engine/base/Node.h"

namespace boardtest {
namespace {

// Tests a block without a table around it; the holder node is kept so that the shadow's parent can
// be checked.
class BlockComTest : public BoardFixture {
protected:
    // A block on a node of its own inside a holder node of the running scene.
    BlockCom* bareBlock(core::BlockDefaulType type) {
        m_scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(m_scene);
        m_holder = engine::Node::create();
        m_scene->addChild(m_holder);
        engine::Node* node = engine::Node::create();
        BlockCom* block =
            BlockCom::create(core::createTableMatrixForBlock(type, core::kCellColor2, 0, 0, -1));
        node->addComponent(block);
        m_holder->addChild(node);
        // The matrix is set again once the node has a parent, because the shadow hangs under that
        // parent and not on the block's own node. Matrices are handed over by unique_ptr, so a
        // second one is built.
        block->changeMatrix(core::createTableMatrixForBlock(type, core::kCellColor2, 0, 0, -1));
        return block;
    }

    engine::Node* m_holder = nullptr;
};

TEST_F(BlockComTest, RebuildCountsCellsAndDrawsOneShadowSpritePerCell) {
    struct Case {
        std::unique_ptr<core::TableMatrix> matrix;
        int cells;
    };
    BlockCom* block = bareBlock(core::kBlockSingle);
    // Filled with push_back because a unique_ptr member makes Case move-only, and an initializer
    // list would have to copy it.
    std::vector<Case> cases;
    cases.push_back({core::createTableMatrixForBlock(core::kBlockSquare3, core::kCellColor5, 0, 0, -1), 9});
    cases.push_back(
        {core::createTableMatrixForBlock(core::kBlockSkewVertical, core::kCellColor1, 0, 0, -1), 4});
    // An empty frame must leave nothing behind from the shape before it.
    cases.push_back({core::TableMatrix::createDefaultTableMatrix(19, 8), 0});
    for (Case& c : cases) {
        // The same block is rebuilt each time, so leftovers would show: after the square's 9
        // cells, the 4 of the skew shape would be counted as 13. The move empties the case's
        // matrix, which is why the loop takes a non-const reference.
        block->changeMatrix(std::move(c.matrix));
        EXPECT_EQ(block->getBlockScore(), c.cells);
        EXPECT_EQ(block->getRenderer()->getChildrenCount(), static_cast<std::size_t>(c.cells));
        EXPECT_EQ(block->getShadow()->getChildrenCount(), static_cast<std::size_t>(c.cells));
        EXPECT_EQ(block->getCellMap().size(), static_cast<std::size_t>(c.cells));
    }
}

TEST_F(BlockComTest, NewMatrixClearsTheHintRestriction) {
    BlockCom* block = bareBlock(core::kBlockHorizontal4);
    block->setHintAddtion(engine::Vec2{3, 9});
    block->setIsOnlyAvailableInHintAddition(true);
    // The restriction belongs to an offset chosen for the old shape, so keeping it would tie the
    // vertical block to a place meant for the horizontal one.
    block->changeMatrix(core::createTableMatrixForBlock(core::kBlockVertical4, core::kCellColor2, 0, 0, -1));
    EXPECT_FALSE(block->getIsOnlyAvailableInHintAddition());
}

TEST_F(BlockComTest, DimmingChangesTheCellsButNotTheShadow) {
    BlockCom* block = bareBlock(core::kBlockTeeUp);
    block->blurRenderer(true);
    EXPECT_EQ(block->getRenderer()->getOpacity(), 100);
    // The shadow is not a child of the dimmed renderer, and its own opacity of 150 holds in both
    // states.
    EXPECT_EQ(block->getShadow()->getOpacity(), 150);
    block->blurRenderer(false);
    EXPECT_EQ(block->getRenderer()->getOpacity(), 255);
    EXPECT_EQ(block->getShadow()->getOpacity(), 150);
    // Dimming touches opacity only; the colour given in bareBlock is still the one reported.
    EXPECT_EQ(block->getRepresentCellType(), core::kCellColor2);
}

TEST_F(BlockComTest, ShadowLandsOnTheCellsTheBlockWouldCoverAtAnOffset) {
    BlockCom* block = bareBlock(core::kBlockHookUpLeft);
    // The shadow stays hidden until an offset is asked for.
    EXPECT_FALSE(block->getShadow()->isVisible());
    EXPECT_EQ(block->getShadow()->getParent(), m_holder);
    struct Case {
        int rows, cols;
    };
    // The zero offset puts the shadow on the block's own cells; the other moves it by 6 rows and 2
    // columns, unequal amounts that would expose swapped axes.
    for (const Case& c : {Case{0, 0}, Case{6, 2}}) {
        block->showShadowRenderAtPos(c.rows, c.cols);
        EXPECT_TRUE(block->getShadow()->isVisible());
        // Every shadow sprite sits on the frame position of a block cell moved by the offset.
        std::vector<std::pair<float, float>> shown;
        for (engine::Node* sprite : block->getShadow()->getChildren()) {
            // Sprite positions are relative to the shadow node, so its own position is added
            // before comparing with frame positions.
            const engine::Vec2 p = block->getShadow()->getPosition() + sprite->getPosition();
            shown.emplace_back(p.x, p.y);
        }
        std::vector<std::pair<float, float>> expected;
        for (const auto& [key, cell] : block->getCellMap()) {
            // The map's key is (column, row) while calculateNodePosition takes the row first. With
            // the offset (6, 2), a key of (2, 1) asks for row 7, column 4.
            const engine::Vec2 p = block->calculateNodePosition(static_cast<float>(key.second + c.rows),
                                                                static_cast<float>(key.first + c.cols));
            expected.emplace_back(p.x, p.y);
            // ... and the cell itself, in the block at rest, sits on its own frame position.
            const engine::Vec2 own = block->getRenderer()->getPosition() + cell->getOwner()->getPosition();
            const engine::Vec2 home =
                block->calculateNodePosition(static_cast<float>(key.second), static_cast<float>(key.first));
            EXPECT_NEAR(own.x, home.x, 1e-3f);
            EXPECT_NEAR(own.y, home.y, 1e-3f);
        }
        // Sprites and map entries need not come in the same order, so both lists are sorted before
        // being compared pair by pair.
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        // The loop below indexes both lists by the length of one, so a difference in length has to
        // stop the test.
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(shown[i].first, expected[i].first, 1e-3f) << c.rows << "," << c.cols;
            EXPECT_NEAR(shown[i].second, expected[i].second, 1e-3f) << c.rows << "," << c.cols;
        }
    }
    block->hideShadow();
    EXPECT_FALSE(block->getShadow()->isVisible());
}

} // namespace
} // namespace boardtest
