// The loading scene of a real launch: the bar, where it leads a new and a returning player, the
// host calls it makes, and the one-time import of an earlier version's best-score file.
#include "app/SceneLoading.h"
#include "app/SoundManager.h"
#include "engine/render/ProgressTimer.h"
#include "gameplay/SceneGameplay.h"
#include "gameplay/SceneTutorial.h"
#include "storage/GameSettings.h"
#include "storage/SettingsCatalogue.h"
#include "storage/UserDefaultEnc.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

qbp_test::HarnessOptions newPlayer() {
    qbp_test::HarnessOptions options;
    options.returningPlayer = false;
    return options;
}

engine::ProgressTimer* bar(qbp_test::GameHarness& game) {
    return dynamic_cast<engine::ProgressTimer*>(game.findByName(SceneLoading::kBarName));
}

TEST(LoadingScene, AFreshInstallationFillsTheBarThenGoesToTheTutorialWithoutAFullScreenAd) {
    qbp_test::GameHarness game(newPlayer());
    ASSERT_TRUE(game.boot());
    ASSERT_NE(game.scene<SceneLoading>(), nullptr);
    ASSERT_NE(bar(game), nullptr);
    EXPECT_EQ(bar(game)->getPercentage(), 0.0f);
    game.advance(0.5);
    // Under the ease-in sine the bar is at 29 % after half the time.
    EXPECT_NEAR(bar(game)->getPercentage(), 29.3f, 2.0f);
    game.advance(0.6);
    EXPECT_EQ(game.scene<SceneLoading>(), nullptr); // fading out to the next screen
    ASSERT_TRUE(game.waitOutLoading());
    EXPECT_NE(game.scene<SceneTutorial>(), nullptr);
    EXPECT_LT(game.driver().getTime(), 1.7);

    EXPECT_EQ(game.host().callCount("hideAd"), 1);
    EXPECT_EQ(game.host().callCount("showAdInHouse"), 1);
    EXPECT_EQ(game.host().callCount("showInterstitialAd"), 0);
    EXPECT_EQ(game.setting("hs"), "");
    EXPECT_EQ(game.events().scenes(),
              (std::vector<SceneType>{SceneType::kSceneLoading, SceneType::kSceneTutorial}));
}

TEST(LoadingScene, AfterTheTutorialALaunchAsksForAFullScreenAdAndResumesTheGame) {
    qbp_test::GameHarness game(newPlayer());
    game.startEngine();
    storage::storeTutorialStep(storage::kTutorialFinishedStep);
    storage::UserDefaultEnc::getInstance()->storingAllStringMap();
    ASSERT_TRUE(game.boot());
    ASSERT_TRUE(game.waitOutLoading());
    EXPECT_NE(game.scene<SceneGameplay>(), nullptr);
    EXPECT_EQ(game.scene<SceneTutorial>(), nullptr);
    EXPECT_EQ(game.host().callCount("showInterstitialAd"), 1);
}

TEST(LoadingScene, AStepThatIsNoNumberSendsThePlayerToTheTutorial) {
    qbp_test::GameHarness game(newPlayer());
    game.startEngine();
    storage::storeText(storage::settings::kTutorialStep, "three");
    storage::UserDefaultEnc::getInstance()->storingAllStringMap();
    ASSERT_TRUE(game.boot());
    ASSERT_TRUE(game.waitOutLoading());
    EXPECT_NE(game.scene<SceneTutorial>(), nullptr);
}

// An earlier version's "data.sav": the best score (4 bytes, little-endian), then the sound byte and
// three flags.
std::string legacyFile(std::int32_t best, std::uint8_t sound) {
    std::string bytes(8, '\0');
    const auto bits = static_cast<std::uint32_t>(best);
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    bytes[4] = static_cast<char>(sound);
    bytes[5] = 1;
    bytes[7] = 1;
    return bytes;
}

struct LegacyCase {
    const char* name;
    std::optional<std::string> file; // none: no legacy file
    std::optional<std::string> storedBest;
    std::string best; // "hs" after the launch, in the cache and on disk
    bool soundOn;
    bool musicOn;
};

class LegacyImportTest : public ::testing::TestWithParam<LegacyCase> {};

TEST_P(LegacyImportTest, TheLaunchImportsTheFileOnceAndDeletesIt) {
    const LegacyCase& c = GetParam();
    qbp_test::GameHarness game(newPlayer());
    const std::filesystem::path file = game.dataDir() / "data.sav";
    if (c.storedBest) {
        game.startEngine();
        storage::storeText(storage::settings::kBestScore, *c.storedBest);
        storage::UserDefaultEnc::getInstance()->storingAllStringMap();
        game.shutdown();
    }
    if (c.file) std::ofstream(file, std::ios::binary) << *c.file;

    ASSERT_TRUE(game.boot());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(game.setting("hs"), c.best);
    EXPECT_EQ(game.persistedSetting("hs"), c.best); // written out at once
    EXPECT_EQ(SoundManager::getInstance()->getCanPlaySoundEffect(), c.soundOn);
    EXPECT_EQ(SoundManager::getInstance()->getCanPlayBackgroundMusic(), c.musicOn);

    // Nothing is imported twice: the next launch finds no file and changes nothing.
    storage::storeBestScore(5);
    ASSERT_TRUE(game.reboot());
    EXPECT_EQ(game.setting("hs"), "5");
    EXPECT_EQ(SoundManager::getInstance()->getCanPlaySoundEffect(), c.soundOn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LegacyImportTest,
    ::testing::Values(
        LegacyCase{"NoFile", std::nullopt, std::nullopt, "", true, true},
        // The old file carries no music switch that is read: an imported player starts without music.
        LegacyCase{"BestAndSoundOffWithNoBestStored", legacyFile(1234, 0), std::nullopt, "1234", false,
                   false},
        LegacyCase{"ABestStoredAlreadyWins", legacyFile(1234, 0), std::string("900"), "900", true, true},
        LegacyCase{"AStoredBestThatIsNoNumberCountsAsNone", legacyFile(1234, 1), std::string("many"), "1234",
                   true, false},
        // A file cut short after the score: the bytes it lacks take their defaults.
        LegacyCase{"AShortFileKeepsTheScoreAndSoundOn", legacyFile(77, 0).substr(0, 4), std::nullopt, "77",
                   true, false}),
    [](const ::testing::TestParamInfo<LegacyCase>& info) { return std::string(info.param.name); });

} // namespace
