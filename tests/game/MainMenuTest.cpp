// The main menu through the harness and the touch path: the layout of its buttons, the play count
// that every tenth press reports, play resuming the saved game, rating and sharing, the way to the
// statistics screen and back.
#include "app/ButtonScaleChild.h"
#include "app/LayerMainMenu.h"
#include "app/SceneMainMenu.h"
#include "app/Util.h"
#include "core/BlockShapes.h"
#include "core/TableMatrix.h"
#include "engine/base/KeyValueStore.h"
#include "gameplay/SceneGameplay.h"
#include "progress/LayerStatistic.h"
#include "progress/SceneStatistic.h"
#include "storage/GameSettings.h"
#include "storage/SettingsCatalogue.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The change of screen takes 0.66 s; a second is ample.
constexpr double kSceneChangeSeconds = 1.0;

// Every test starts in a booted game already moved to the main menu, on a harness of its own. A
// fatal failure in SetUp, including one inside goToMenu(), keeps the test body from running, so
// the bodies may use layer() straight away.
class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.boot());
        goToMenu();
    }

    // Asks for the scene directly instead of pressing a button, so a test can come back here as
    // often as it likes without adding a click. The assertion leaves only this helper, not the
    // test that called it.
    void goToMenu() {
        Util::replaceScene(SceneType::kSceneMainMenu);
        harness.advance(kSceneChangeSeconds);
        ASSERT_NE(menu(), nullptr);
    }

    SceneMainMenu* menu() { return harness.scene<SceneMainMenu>(); }
    // Dereferences menu() unchecked, so call it only while the main menu is the running scene, not
    // after a press has led elsewhere.
    LayerMainMenu* layer() { return menu()->getLayerMainMenu(); }

    // Counts the lines that contain the text anywhere; a line holding it twice still counts once.
    std::size_t analyticsWith(const std::string& text) {
        const auto lines = harness.analyticsLines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    std::size_t clicks() { return harness.audio().countPlays("sound/buttonclick.mp3"); }

    qbp_test::GameHarness harness;
};

TEST_F(MainMenuTest, OnA16By9ScreenTheFourButtonsStandInARow310BelowPlay) {
    ASSERT_NE(layer(), nullptr);
    const ButtonScaleChild* play = layer()->getPlayButton();
    ASSERT_NE(play, nullptr);
    // The offsets are measured from the play button's centre line: neighbours stand 155 apart
    // (-232.5, -77.5, 77.5, 232.5), which makes the row symmetrical about it.
    const struct {
        const ButtonScaleChild* button;
        float dx;
    } row[] = {{layer()->getStatisticButton(), -232.5f},
               {layer()->getRateButton(), -77.5f},
               {layer()->getShareButton(), 77.5f},
               {layer()->getSettingButton(), 232.5f}};
    for (const auto& entry : row) {
        ASSERT_NE(entry.button, nullptr);
        EXPECT_NEAR(entry.button->getPositionX() - play->getPositionX(), entry.dx, 0.01f);
        EXPECT_NEAR(entry.button->getPositionY(), play->getPositionY() - 310.0f, 0.01f);
        EXPECT_FLOAT_EQ(entry.button->getScaleX(), 1.0f);
    }
}

TEST_F(MainMenuTest, TheTenthPressOfPlayOverAllLaunchesSendsPlayedTimes) {
    // Nine real round trips from menu to game and back bring the count to 9, one short of the
    // press that reports. The press number equals the stored count only because the game starts
    // with none.
    for (int press = 1; press <= 9; ++press) {
        harness.tapNode(layer()->getPlayButton());
        harness.advance(kSceneChangeSeconds);
        ASSERT_NE(harness.scene<SceneGameplay>(), nullptr) << "press " << press;
        EXPECT_EQ(storage::readPlayedTimes(), press);
        goToMenu();
    }
    EXPECT_EQ(analyticsWith("MenuScene_Btn_Classic"), 9u);
    EXPECT_EQ(analyticsWith("Played_Times"), 0u);

    // The count is on disk at once: it survives a launch without any write-out of the settings.
    ASSERT_TRUE(harness.reboot());
    // Read from the key-value store itself, past the typed settings accessors, to show what the
    // new launch found there.
    EXPECT_EQ(engine::KeyValueStore::getInstance().getStringForKey(storage::settings::kPlayedTimes.key()),
              "9");
    goToMenu();
    // Taken after the return to the menu, so the difference below covers this one press.
    const std::size_t before = clicks();
    harness.tapNode(layer()->getPlayButton());
    EXPECT_EQ(clicks() - before, 2u); // two clicks at once, as the press starts the game
    EXPECT_EQ(storage::readPlayedTimes(), 10);
    // Has to be an assertion: it guarantees that the search below finds a line, and so that `sent`
    // may be dereferenced.
    ASSERT_EQ(analyticsWith("Played_Times"), 1u);
    const auto lines = harness.analyticsLines();
    const auto sent = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Played_Times") != std::string::npos;
    });
    EXPECT_NE(sent->find("10"), std::string::npos) << *sent;
}

TEST_F(MainMenuTest, PlayReturnsToTheSavedGame) {
    auto board = core::createBoardMatrixForDefaultBoard();
    board->set(core::kDefaultBoardFirstRow, 0, core::kCellColor2);
    auto square = core::createTableMatrixForBlock(core::kBlockSquare2, core::kCellColor2, 0, 0);
    // SetUp has already booted a game. It is ended first, so that the saved game is in place
    // before the next boot reads it.
    harness.shutdown();
    harness.storeSavedGame(*board, {square.get(), nullptr, nullptr}, 340);
    ASSERT_TRUE(harness.boot());
    goToMenu();
    harness.tapNode(layer()->getPlayButton());
    harness.advance(kSceneChangeSeconds);
    ASSERT_NE(harness.scene<SceneGameplay>(), nullptr);
    // The score stored above, 340, shows that the saved game was resumed; a new game would not
    // start with it.
    EXPECT_EQ(harness.events().score(), 340);
    EXPECT_EQ(harness.setting(storage::settings::kBoardGame.key()).empty(), false);
}

TEST_F(MainMenuTest, RateAndShareReachTheHostAndAreReported) {
    harness.tapNode(layer()->getRateButton());
    harness.tapNode(layer()->getShareButton());
    // One click for each button. The absolute number works because neither the boot nor the change
    // to the menu plays this sound.
    EXPECT_EQ(clicks(), 2u);
    EXPECT_EQ(analyticsWith("MenuScene_Btn_Rate"), 1u);
    EXPECT_EQ(analyticsWith("MenuScene_Btn_Share"), 1u);
    EXPECT_EQ(harness.host().callCount("rateApp"), 1);
    EXPECT_NE(menu(), nullptr);
}

TEST_F(MainMenuTest, StatisticsIsReachedFromTheMenuAndItsBackButtonAndBackKeyReturnThere) {
    // Both ways back run in one test: the second pass sets out from the menu that the first one
    // returned to.
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        harness.tapNode(layer()->getStatisticButton());
        harness.advance(kSceneChangeSeconds);
        auto* statistics = harness.scene<SceneStatistic>();
        ASSERT_NE(statistics, nullptr);
        // The challenge bar gets its whole fill time before the clicks are counted, so only the
        // way back lies between the two counts.
        harness.advance(LayerStatistic::kChallengeFillSeconds);
        const std::size_t before = clicks();
        if (byKey)
            harness.pressBack();
        else
            harness.tapNode(statistics->getStatisticLayer()->getBackButton());
        EXPECT_EQ(clicks(), before + 1);
        harness.advance(kSceneChangeSeconds);
        ASSERT_NE(menu(), nullptr);
    }
}

} // namespace
