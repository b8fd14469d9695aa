/*
 * Pins down the settings catalogue and the typed functions that read and store scores, flags and
 * the tutorial step. The catalogue test compares the keys with names and defaults spelled out
 * here. The other tests put raw text under those names through UserDefaultEnc and check what the
 * readers make of it, including damaged or missing values, then store through the typed functions
 * and check the text that results.
 */
#include "StorageFixture.h"

#include "storage/GameSettings.h"
#include "storage/SettingsCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

namespace settings = storage::settings;
using storage::UserDefaultEnc;

using GameSettingsTest = StorageFixture;

// The names are the saved data of every earlier launch: a renamed key would lose it.
TEST(SettingsCatalogueTest, KeysKeepTheirStoredNamesAndDefaults) {
    // Names and defaults are written as literals, so a change in the catalogue shows up as a
    // mismatch instead of changing both sides at once.
    struct Case {
        storage::SettingKey key;
        const char* name;
        const char* defaultText;
    };
    const Case cases[] = {
        {settings::kBestScore, "hs", ""},
        {settings::kCurrentScore, "key_current_score", ""},
        {settings::kBoardGame, "key_board_game", ""},
        {settings::kBoardBlocks[0], "key_board_block_0", ""},
        {settings::kBoardBlocks[1], "key_board_block_1", ""},
        {settings::kBoardBlocks[2], "key_board_block_2", ""},
        {settings::kFinishClassicGame, "key_finish_classic_game", "0"},
        {settings::kWatchedVideo, "isWVD", "0"},
        {settings::kTutorialStep, "key_tutorialstep", "0"},
        {settings::kClickedRate, "clicked_rate", "0"},
        {settings::kShowNewEffect, "is_show_new_eff", "1"},
        {settings::kMixedColours, "imc", "0"},
        {settings::kCanPlayMusic, "can_play_music", "1"},
        {settings::kCanPlaySoundEffect, "can_play_sound_effect", "1"},
        {settings::kUnlockedStyles, "ulc", "1"},
        {settings::kSelectedStyle, "ssc", "1"},
        {settings::kMixStyles, "smc", "1"},
        {settings::kPlayedTimes, "played_times", "0"},
        {settings::kDesktopFullscreen, "desktop_fullscreen", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key.name, c.name);
        EXPECT_EQ(c.key.defaultText, c.defaultText) << c.name;
    }
    // insert reports false for a name already in the set, which catches two keys that would
    // overwrite each other's value.
    std::set<std::string_view> names;
    for (const storage::SettingKey& key : settings::kAllKeys)
        EXPECT_TRUE(names.insert(key.name).second) << "listed twice: " << key.name;
    // A key added to kAllKeys also needs a row in the table above, or the two counts differ.
    EXPECT_EQ(names.size(), std::size(cases));
    EXPECT_EQ(settings::kPlayedTimes.store, storage::SettingStore::PlainInteger);
}

// The shown scores are held between 0 and kMaxScore, while the running score keeps the sign and
// the full 64-bit range: "-5" gives 0 and -5. Leading digits count, so "12abc" is 12, and text
// without any is 0. Twenty nines exceed 64 bits and stop at each reader's upper limit.
TEST_F(GameSettingsTest, ScoresReadAsTheGameShowsThemAndTheDealReadsThemAsStored) {
    struct Case {
        const char* stored;
        long shown;
        std::int64_t running;
    };
    const Case cases[] = {
        {"", 0, 0},     {"120", 120, 120}, {"12abc", 12, 12},
        {"junk", 0, 0}, {"-5", 0, -5},     {"99999999999999999999", storage::kMaxScore, INT64_MAX},
    };
    for (const Case& c : cases) {
        // Both keys get the same text, so one row serves all three readers.
        UserDefaultEnc::getInstance()->setStringForKey("hs", c.stored);
        UserDefaultEnc::getInstance()->setStringForKey("key_current_score", c.stored);
        EXPECT_EQ(storage::readBestScore(), c.shown) << c.stored;
        EXPECT_EQ(storage::readCurrentScore(), c.shown) << c.stored;
        EXPECT_EQ(storage::readRunningScore(), c.running) << c.stored;
    }
    // Scores are stored as plain decimal text, the same form the rows above read.
    storage::storeBestScore(350);
    storage::storeCurrentScore(74);
    EXPECT_EQ(UserDefaultEnc::getInstance()->getStringForKey("hs"), "350");
    EXPECT_EQ(UserDefaultEnc::getInstance()->getStringForKey("key_current_score"), "74");
}

TEST_F(GameSettingsTest, FlagsFallBackToTheCatalogueDefaultOnlyWhenNothingIsStored) {
    // Nothing is stored yet, so the answers come from the catalogue defaults, "1" for music and
    // "0" for the finished game.
    EXPECT_TRUE(storage::readFlag(settings::kCanPlayMusic));
    EXPECT_FALSE(storage::readFlag(settings::kFinishClassicGame));
    // A stored "0" must win over the default "1"; treating it like a missing value would turn the
    // music back on.
    UserDefaultEnc::getInstance()->setStringForKey("can_play_music", "0");
    // A flag need not be exactly "1" to be true: "2" counts as well.
    UserDefaultEnc::getInstance()->setStringForKey("key_finish_classic_game", "2");
    EXPECT_FALSE(storage::readFlag(settings::kCanPlayMusic));
    EXPECT_TRUE(storage::readFlag(settings::kFinishClassicGame));
    // This flag's default is "1", so false has to be written out as "0"; leaving the key empty
    // would read as true.
    storage::storeFlag(settings::kShowNewEffect, false);
    EXPECT_EQ(UserDefaultEnc::getInstance()->getStringForKey("is_show_new_eff"), "0");
}

TEST_F(GameSettingsTest, TheTutorialIsFinishedOnlyAtStepThree) {
    EXPECT_EQ(storage::readTutorialStep(), 0);
    EXPECT_FALSE(storage::isTutorialFinished());
    // Step 2 is the last one before the end and must not yet count as finished.
    storage::storeTutorialStep(2);
    EXPECT_EQ(UserDefaultEnc::getInstance()->getStringForKey("key_tutorialstep"), "2");
    EXPECT_FALSE(storage::isTutorialFinished());
    storage::storeTutorialStep(storage::kTutorialFinishedStep);
    EXPECT_TRUE(storage::isTutorialFinished());
    // Replaces the finished step with text that is no number; it reads as step 0, like a tutorial
    // never begun.
    UserDefaultEnc::getInstance()->setStringForKey("key_tutorialstep", "three");
    EXPECT_EQ(storage::readTutorialStep(), 0);
}

} // namespace
