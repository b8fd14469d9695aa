// The loading bar makes every picture of the game ready, so that no screen or popup decodes a
// picture in the frame it first shows: the bot goes through all of them (the board, the pause
// popup, the continue offer and its video, the summary, the menu and its quit question, the
// statistics with their tabs and the gift, the settings, the block styles, the tutorial) while every
// few frames are drawn, and no picture is decoded, nor waited for, on the main thread after the bar.
#include "app/SceneLoading.h"
#include "desktop/AutoPlayer.h"
#include "desktop/BotSetup.h"
#include "desktop/FrameCapture.h"
#include "desktop/FrameTimeLog.h"
#include "engine/platform/headless/OffscreenRenderer.h"
#include "engine/render/MainThreadDecodes.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturePreload.h"
#include "storage/GameSettings.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StatisticFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

namespace tally = desktop::tally;

std::string decodesText(const std::vector<engine::MainThreadDecodes::Decode>& decodes) {
    std::string text;
    for (const auto& decode : decodes)
        text += decode.path + " ";
    return text;
}

TEST(FirstShowings, NoScreenOrPopupDecodesAPictureInItsFirstFrames) {
    // Pictures decoded by earlier tests are forgotten: the boot loads every sheet anew.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::OffscreenRenderer renderer(640, 1136);
    ASSERT_TRUE(renderer.isValid());
    struct FixedClock {
        FixedClock() { qbp_test::fixStatisticClock(); }
        ~FixedClock() { qbp_test::releaseStatisticClock(); }
    } clock;
    qbp_test::HarnessOptions options;
    options.returningPlayer = false; // stops at the loading bar, which is drawn here
    options.screenPixels = {640.0f, 1136.0f};
    qbp_test::GameHarness game(options);
    ASSERT_TRUE(game.boot());
    storage::storeTutorialStep(storage::kTutorialFinishedStep);
    qbp_test::setChallenge(100, 150, 0); // won on the first visit: the gift popup shows

    // The bar's frames as a window draws them; each waits for the decode it started, as the bar's
    // real time would let it finish.
    const engine::TexturePreload* preload = engine::TexturePreload::getInstance();
    for (int frames = 0; game.scene<SceneLoading>() != nullptr && frames < 600; ++frames) {
        game.step();
        desktop::drawRunningScene(renderer);
        while (preload->isWaitingForDecode())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(game.scene<SceneLoading>(), nullptr);
    EXPECT_TRUE(preload->isEmpty());
    engine::MainThreadDecodes::take();

    desktop::AutoPlayer bot;
    desktop::equipBot(bot, desktop::ContinueChoice::Alternate, desktop::BotVisits{true, true});
    const desktop::BotTally& counts = bot.getTally();
    int frame = 0;
    ASSERT_TRUE(game.runBot(
        bot,
        [&] {
            // Every shown screen is drawn several times before it goes, so every fourth frame draws
            // whatever any of them shows first.
            if (++frame % 4 == 0) {
                desktop::drawRunningScene(renderer);
                const auto decodes = engine::MainThreadDecodes::take();
                EXPECT_TRUE(decodes.empty()) << desktop::describeShownScreen() << " decoded " << decodesText(decodes);
            }
            return counts.count(tally::kMenuPlay) == 1 && counts.count(tally::kContinueDeclined) >= 1;
        },
        1800.0));
    EXPECT_EQ(counts.count(tally::kVisitGivenUp), 0);
    for (const char* visit : {tally::kPauseResumed, tally::kContinueAccepted, tally::kRewardVideo,
                              tally::kSummaryReplay, tally::kMainMenu, tally::kStatistics, tally::kGiftOpened,
                              tally::kQuitConfirmation, tally::kSettings, tally::kBlockStyles,
                              tally::kTutorialReplay})
        EXPECT_GE(counts.count(visit), 1) << visit;
}

} // namespace
