// The tutorial as a new player meets it, from a real launch and through the touch path: the two
// scripted moves, what cannot be moved or dropped elsewhere, the hand, the hand-over to the first
// classic game, a replay over the player's own game, a restart from the middle and the back key.
#include "app/ButtonScaleChild.h"
#include "app/LayerMainMenu.h"
#include "app/SceneMainMenu.h"
#include "app/SceneType.h"
#include "app/Util.h"
#include "board/BlockCom.h"
#include "board/BoardCom.h"
#include "board/TableCom.h"
#include "core/BlockShapes.h"
#include "core/TableMatrix.h"
#include "engine/base/Director.h"
#include "engine/base/TransitionScene.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/LayerTutorial.h"
#include "gameplay/SceneGameplay.h"
#include "gameplay/SceneTutorial.h"
#include "gameplay/TutorialBoards.h"
#include "popups/PopupPause.h"
#include "progress/PopupSetting.h"
#include "storage/GameSettings.h"
#include "storage/SettingsCatalogue.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace {

using Cells = std::set<std::pair<int, int>>; // (row, column)

qbp_test::HarnessOptions newPlayer() {
    qbp_test::HarnessOptions options;
    options.returningPlayer = false;
    return options;
}

class TutorialTest : public ::testing::Test {
protected:
    explicit TutorialTest(qbp_test::HarnessOptions options = newPlayer()) : m_game(std::move(options)) {}

    // Launches and waits out the loading bar into the tutorial's first move.
    void launchIntoTutorial() {
        ASSERT_TRUE(m_game.boot());
        ASSERT_TRUE(m_game.waitOutLoading());
        ASSERT_NE(scene(), nullptr);
        m_game.advance(1.2); // the board's tiles and the deal
    }
    SceneTutorial* scene() { return m_game.scene<SceneTutorial>(); }
    LayerTutorial* layer() { return scene()->getTutorialLayer(); }
    TableCom* table() { return layer()->getTable(); }
    TutorialStep step() { return scene()->getCurrentTutorialStep(); }
    std::string storedStep() { return m_game.setting("key_tutorialstep"); }

    // The positions of the board that hold a cell.
    Cells filled() {
        Cells cells;
        const core::TableMatrix& board = *table()->getBoard()->getMatrix();
        for (int row = 0; row < board.getRowCount(); ++row) {
            for (int col = 0; col < board.getColumnCount(); ++col) {
                if (board.at(row, col) >= 2) cells.insert({row, col});
            }
        }
        return cells;
    }
    static Cells block(std::initializer_list<int> rows, std::initializer_list<int> columns) {
        Cells cells;
        for (int row : rows) {
            for (int col : columns)
                cells.insert({row, col});
        }
        return cells;
    }

    // A finger drags the block of `slot` so that it lands at offset (column, row) when let go.
    void drag(int slot, int column, int row) {
        BlockCom* held = table()->getBlocks()[static_cast<std::size_t>(slot)];
        engine::Node* holder = table()->getHolderNode();
        const engine::Vec2 renderer = held->getRenderer()->getPosition();
        const engine::Size cell = table()->getCellSize();
        const engine::Vec2 from = holder->convertToWorldSpace(held->getStartPosOwner() + renderer);
        // Once lifted, the middle of the block rides three cells above the finger.
        const engine::Vec2 to =
            holder->convertToWorldSpace(engine::Vec2{column * cell.width, row * cell.height} + renderer -
                                        engine::Vec2{0, 3 * cell.height});
        m_game.touchDown(from);
        m_game.advance(0.15);
        m_game.touchMove(from + (to - from) * 0.5f);
        m_game.touchMove(to);
        m_game.step();
        m_game.touchUp(to);
        m_game.step();
    }
    // The key block of the current step into its gap.
    void playKeyMove() {
        const tutorial::KeyPlace place = tutorial::keyPlace(step());
        drag(tutorial::keySlot(step()), place.column, place.row);
    }

    qbp_test::GameHarness m_game;
};

TEST_F(TutorialTest, AFirstLaunchGoesThroughBothMovesToTheCrossWithThreeSquaresAndScoreZero) {
    launchIntoTutorial();
    EXPECT_EQ(step(), kTutorialStepFirst);
    EXPECT_EQ(storedStep(), "1");
    EXPECT_FALSE(scene()->getHud()->isVisible());
    ASSERT_NE(m_game.findByName(LayerTutorial::kTitleName), nullptr);

    // Step 1: four columns with a gap across row 9; the bar in slot 1 is the only block in play.
    EXPECT_EQ(filled(), block({6, 7, 8, 10, 11, 12, 13}, {3, 4, 5, 6}));
    const auto& blocks = table()->getBlocks();
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(core::countBlockCells(*blocks[1]->getMatrix()), 4);
    EXPECT_TRUE(blocks[1]->getIsOnlyAvailableInHintAddition());
    EXPECT_TRUE(blocks[0]->getIsReadyToRelease());
    EXPECT_TRUE(blocks[2]->getIsReadyToRelease());

    playKeyMove();
    EXPECT_NE(m_game.findByName("txt_fantastic"), nullptr);
    EXPECT_EQ(m_game.audio().countPlays("sound/voice_fantastic.mp3"), 1u);
    EXPECT_EQ(scene()->getHud()->getCurrentScore(), 0);
    EXPECT_EQ(storedStep(), "2");
    m_game.advance(2.0); // the 1.4 s fade, then the next board fades in

    // Step 2: four rows with a gap down column 4; the bar in slot 0 is the key.
    EXPECT_EQ(step(), kTutorialStepSecond);
    EXPECT_FALSE(layer()->isInTransition());
    EXPECT_EQ(filled(), block({8, 9, 10, 11}, {0, 1, 2, 3, 5, 6, 7}));
    EXPECT_TRUE(table()->getBlocks()[0]->getIsOnlyAvailableInHintAddition());
    playKeyMove();
    EXPECT_EQ(storedStep(), "3");
    m_game.advance(3.0);

    // The first classic game: the cross, three 2 × 2 squares, score 0, the HUD faded in.
    EXPECT_EQ(step(), kTutorialStepFinished);
    Cells cross = block({6, 7, 8, 11, 12, 13}, {4, 5});
    cross.merge(block({9, 10}, {0, 1, 2, 3, 6, 7}));
    EXPECT_EQ(filled(), cross);
    for (const BlockCom* square : table()->getBlocks()) {
        EXPECT_FALSE(square->getIsReadyToRelease());
        EXPECT_EQ(core::TableMatrix::convertMatrixToString(square->getMatrix()->getRows()),
                  core::TableMatrix::convertMatrixToString(
                      BlockCom::createTableMatrixForBlock(core::kBlockSquare2, square->getRepresentCellType(),
                                                          0, 0, -1)
                          ->getRows()));
    }
    LayerGameplayUI* hud = scene()->getHud();
    EXPECT_TRUE(hud->isVisible());
    EXPECT_EQ(hud->getOpacity(), 255);
    EXPECT_EQ(hud->getCurrentScore(), 0);
    EXPECT_EQ(m_game.setting("key_current_score"), "0");
    EXPECT_EQ(m_game.events().gamesStarted(), 1);

    // From here it is a classic game: the square in the hole clears two rows and two columns.
    drag(0, 4, 9);
    EXPECT_EQ(hud->getCurrentScore(), 44);
    EXPECT_EQ(m_game.setting("key_current_score"), "44");
}

TEST_F(TutorialTest, DimmedBlocksStayPutAndTheKeyBlockGoesOnlyIntoItsGap) {
    launchIntoTutorial();
    const Cells before = filled();
    // A dimmed block cannot be picked up; the key block dropped a row too high flies back.
    for (const auto& [slot, column, row] : {std::tuple{0, 0, 6}, std::tuple{2, 0, 6}, std::tuple{1, 3, 10}}) {
        drag(slot, column, row);
        m_game.advance(0.5);
        EXPECT_EQ(filled(), before) << "slot " << slot;
        EXPECT_EQ(step(), kTutorialStepFirst);
    }
    // The bar would fit at the left end of the gap's row, but the tutorial allows only the gap.
    drag(1, 0, 9);
    m_game.advance(0.5);
    EXPECT_EQ(filled(), before);
    BlockCom* key = table()->getBlocks()[1];
    EXPECT_EQ(key->getOwner()->getPosition(), key->getStartPosOwner());
    EXPECT_FALSE(key->getIsReadyToRelease());
}

// A scripted move's board and hand are no game of the player's: neither the deal's check nor a later
// one marks the saved game finished, even when nothing fits.
TEST_F(TutorialTest, AScriptedMoveNeverMarksTheSavedGameFinished) {
    launchIntoTutorial();
    storage::storeFlag(storage::settings::kFinishClassicGame, false);
    layer()->storeFinishedWhenOutOfMoves({false, false, false});
    layer()->checkOutOfMoveGameAndStoreToLocal();
    EXPECT_FALSE(storage::readFlag(storage::settings::kFinishClassicGame));
}

TEST_F(TutorialTest, TheHandHidesWhileABlockIsHeldAndStartsOverWhenItIsLetGo) {
    launchIntoTutorial();
    engine::Node* hand = layer()->getHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->isVisible());
    engine::Node* ghost = hand->getChildByTag(LayerTutorial::kGhostTag);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->getChildrenCount(), 4u);

    BlockCom* key = table()->getBlocks()[1];
    const engine::Vec2 from = table()->getHolderNode()->convertToWorldSpace(
        key->getStartPosOwner() + key->getRenderer()->getPosition());
    m_game.touchDown(from);
    m_game.step();
    EXPECT_FALSE(hand->isVisible());
    m_game.touchMove(from + engine::Vec2{0, 40});
    m_game.touchUp(from + engine::Vec2{0, 40}); // still over the holder: the block flies back
    m_game.step();
    EXPECT_TRUE(hand->isVisible());
    // A new cycle: the hand rises from 150 below the block, unseen at first, without its ghost.
    EXPECT_LT(hand->getOpacity(), 40);
    EXPECT_LT(hand->getPositionY(), from.y - 100);
    EXPECT_FALSE(hand->getChildByTag(LayerTutorial::kGhostTag)->isVisible());
    m_game.advance(0.7);
    EXPECT_NEAR(hand->getPositionX(), from.x, 1.0f);
    EXPECT_NEAR(hand->getPositionY(), from.y, 1.0f);
    EXPECT_TRUE(hand->getChildByTag(LayerTutorial::kGhostTag)->isVisible());
}

TEST_F(TutorialTest, QuittingInTheSecondMoveStartsAgainAtTheFirst) {
    launchIntoTutorial();
    playKeyMove();
    m_game.advance(2.0);
    ASSERT_EQ(step(), kTutorialStepSecond);
    EXPECT_EQ(storedStep(), "2");

    ASSERT_TRUE(m_game.reboot());
    ASSERT_TRUE(m_game.waitOutLoading());
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(step(), kTutorialStepFirst);
    EXPECT_EQ(storedStep(), "1");
    m_game.advance(1.2);
    EXPECT_EQ(filled(), block({6, 7, 8, 10, 11, 12, 13}, {3, 4, 5, 6}));
}

TEST_F(TutorialTest, TheBackKeyAndTheUnseenPauseButtonDoNothingBeforeTheEnd) {
    launchIntoTutorial();
    const std::size_t clicks = m_game.audio().countPlays("sound/buttonclick.mp3");
    m_game.pressBack();
    m_game.advance(0.5);
    // The HUD is there but unseen: a tap where its pause button lies reaches nothing.
    m_game.tapNode(scene()->getHud()->getPauseButton());
    m_game.advance(0.3);
    playKeyMove();
    m_game.pressBack(); // during the fade between the moves
    m_game.advance(2.0);
    m_game.pressBack();
    EXPECT_EQ(m_game.audio().countPlays("sound/buttonclick.mp3"), clicks);
    EXPECT_EQ(step(), kTutorialStepSecond);
    EXPECT_EQ(m_game.runningScene(), scene());

    ASSERT_TRUE(m_game.botPlaysTutorial());
    m_game.advance(2.0);
    m_game.pressBack();
    EXPECT_EQ(m_game.audio().countPlays("sound/buttonclick.mp3"), clicks + 1);
}

TEST_F(TutorialTest, TheBotGetsThroughTheLoadingBarAndBothMovesByItsTouches) {
    ASSERT_TRUE(m_game.boot());
    ASSERT_TRUE(m_game.botPlaysTutorial());
    EXPECT_EQ(m_game.events().movesMade(), 2);
    m_game.advance(2.0);
    ASSERT_TRUE(m_game.botPlays(1));
    m_game.advance(1.0);
    EXPECT_GT(scene()->getHud()->getCurrentScore(), 0);
}

class ReturningPlayerTutorialTest : public TutorialTest {
protected:
    ReturningPlayerTutorialTest() : TutorialTest(qbp_test::HarnessOptions{}) {}

    // The settings popup's way into the tutorial: the scene factory's tutorial with the screen change.
    void replayTutorial() {
        engine::Scene* tutorial = Util::getSceneBySceneType(SceneType::kSceneTutorial);
        ASSERT_NE(tutorial, nullptr);
        engine::Director::getInstance().replaceScene(tutorial);
        m_game.step(2);
        ASSERT_NE(scene(), nullptr);
        m_game.advance(1.2);
        ASSERT_TRUE(m_game.botPlaysTutorial());
        m_game.advance(2.0);
    }
};

TEST_F(ReturningPlayerTutorialTest, AReplayEndsInThePlayersOwnUnfinishedGame) {
    auto board = core::createBoardMatrixForDefaultBoard();
    board->set(6, 0, 4);
    board->set(6, 1, 5);
    const auto single = core::createTableMatrixForBlock(core::kBlockSingle, core::kCellColor2, 0, 0);
    m_game.storeSavedGame(*board, {single.get(), nullptr, nullptr}, 120);
    ASSERT_TRUE(m_game.boot());
    m_game.advance(1.0);

    replayTutorial();
    EXPECT_EQ(filled(), (Cells{{6, 0}, {6, 1}}));
    EXPECT_FALSE(table()->getBlocks()[0]->getIsReadyToRelease());
    EXPECT_TRUE(table()->getBlocks()[1]->getIsReadyToRelease());
    EXPECT_EQ(scene()->getHud()->getCurrentScore(), 120);
    EXPECT_EQ(storedStep(), "3");
}

TEST_F(ReturningPlayerTutorialTest, TheBackKeyDoesNothingInAReplayFromTheSettingsEither) {
    auto board = core::createBoardMatrixForDefaultBoard();
    board->set(6, 0, 4);
    const auto single = core::createTableMatrixForBlock(core::kBlockSingle, core::kCellColor2, 0, 0);
    m_game.storeSavedGame(*board, {single.get(), nullptr, nullptr}, 120);
    ASSERT_TRUE(m_game.boot());

    // The way a player takes: the menu, its gear, the tutorial's "?".
    Util::replaceScene(SceneType::kSceneMainMenu);
    m_game.advance(1.0);
    auto* menu = m_game.scene<SceneMainMenu>();
    ASSERT_NE(menu, nullptr);
    m_game.tapNode(menu->getLayerMainMenu()->getSettingButton());
    m_game.advance(0.5);
    m_game.tapNode(menu->getLayerMainMenu()->getPopupSetting()->getTutorialButton());
    m_game.advance(2.2);
    ASSERT_NE(scene(), nullptr);
    const std::size_t clicks = m_game.audio().countPlays("sound/buttonclick.mp3");
    for (const TutorialStep expected : {kTutorialStepFirst, kTutorialStepSecond}) {
        ASSERT_EQ(step(), expected);
        m_game.pressBack();
        m_game.advance(1.0);
        ASSERT_NE(scene(), nullptr) << "still the tutorial";
        EXPECT_EQ(step(), expected);
        EXPECT_FALSE(scene()->getPopupPause()->isVisible());
        if (expected == kTutorialStepFirst) {
            playKeyMove();
            m_game.advance(2.0);
        }
    }
    EXPECT_EQ(m_game.audio().countPlays("sound/buttonclick.mp3"), clicks) << "not even a click";
}

TEST_F(ReturningPlayerTutorialTest, AReplayAfterAFinishedGameEndsInANewOne) {
    ASSERT_TRUE(m_game.boot());
    m_game.storeSavedGame(*core::createBoardMatrixForDefaultBoard(), {nullptr, nullptr, nullptr}, 300);
    storage::storeFlag(storage::settings::kFinishClassicGame, true);

    replayTutorial();
    EXPECT_TRUE(filled().empty());
    EXPECT_EQ(scene()->getHud()->getCurrentScore(), 0);
    EXPECT_EQ(m_game.setting("key_current_score"), "0");
}

} // namespace
