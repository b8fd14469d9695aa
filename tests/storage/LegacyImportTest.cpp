/*
 * Exercises the one-time import of the old binary save data.sav into the encoded key-value store.
 * The fixture writes the old file; importLegacyUserData then stores the best score under "hs",
 * hands the switches to the setters or stores them as keys, and deletes the file. A nonzero best
 * score already stored keeps the old values out, but the file is deleted all the same. The last
 * test reads UserDataOld directly to pin the defaults for short files.
 */
#include "StorageFixture.h"

#include "storage/LegacyImport.h"
#include "storage/UserDataOld.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

#include <optional>

using storage::importLegacyUserData;
using storage::UserDataOld;
using storage::UserDefaultEnc;

namespace {

class LegacyImportTest : public StorageFixture {
protected:
    // A legacy file: best score 1,234 (little-endian), sound byte `sound`, flags 1, 0, 1.
    void writeLegacy(char sound) {
        // The explicit lengths keep the zero bytes, which would otherwise end the literals. The
        // score is 0xd2 + 0x04 * 256 = 210 + 1024 = 1234.
        writeFile("data.sav", std::string("\xd2\x04\x00\x00", 4) + sound + std::string("\x01\x00\x01", 3));
    }

    struct Switches {
        std::optional<bool> music;
        std::optional<bool> sound;
        // The lambdas hold this, so the Switches object must outlive the setters. An optional
        // still empty afterwards means its setter was not called.
        storage::LegacySwitchSetters setters() {
            return {[this](bool on) { music = on; }, [this](bool on) { sound = on; }};
        }
    };
};

TEST_F(LegacyImportTest, WithoutAFileNothingChanges) {
    Switches switches;
    EXPECT_FALSE(importLegacyUserData(switches.setters()));
    // Tests whether the optionals hold a value, not the value itself, so a setter called with
    // false would fail here too.
    EXPECT_FALSE(switches.music || switches.sound);
    EXPECT_FALSE(fileExists(engine::KeyValueStore::kDefaultFileName));
}

TEST_F(LegacyImportTest, BestScoreAndSwitchesAreImportedOnceAndTheFileDeleted) {
    writeLegacy('\0');
    Switches switches;
    EXPECT_TRUE(importLegacyUserData(switches.setters()));
    EXPECT_EQ(UserDefaultEnc::getInstance()->getStringForKey("hs", "0"), "1234");
    EXPECT_EQ(switches.sound, false);
    EXPECT_EQ(switches.music, false); // the old file's music switch is never read
    EXPECT_EQ(storedOnDisk("hs"), UserDefaultEnc::base64_encode("1234"));
    EXPECT_FALSE(fileExists("data.sav"));

    Switches again;
    EXPECT_FALSE(importLegacyUserData(again.setters()));
    EXPECT_FALSE(again.music || again.sound);
}

TEST_F(LegacyImportTest, WithoutSettersTheSwitchKeysAreStored) {
    writeLegacy('\x01');
    EXPECT_TRUE(importLegacyUserData());
    EXPECT_EQ(storedOnDisk("can_play_sound_effect"), UserDefaultEnc::base64_encode("1"));
    EXPECT_EQ(storedOnDisk("can_play_music"), UserDefaultEnc::base64_encode("0"));
}

TEST_F(LegacyImportTest, AStoredBestScoreWins) {
    struct Case {
        const char* storedBest;
        const char* expectedBest;
        bool imported;
    };
    // A stored 900 wins although 1234 is higher; "0", text that is no number and an empty value
    // all count as no score.
    const Case cases[] = {
        {"900", "900", false}, {"0", "1234", true}, {"abc", "1234", true}, {"", "1234", true}};
    for (const Case& c : cases) {
        freshProcess();
        engine::KeyValueStore::getInstance().setStringForKey("hs",
                                                             UserDefaultEnc::base64_encode(c.storedBest));
        writeLegacy('\0');
        Switches switches;
        EXPECT_TRUE(importLegacyUserData(switches.setters()));
        EXPECT_EQ(UserDefaultEnc::getInstance()->getStringForKey("hs", "0"), c.expectedBest) << c.storedBest;
        EXPECT_EQ(switches.sound.has_value(), c.imported) << c.storedBest;
        EXPECT_FALSE(fileExists("data.sav"));
    }
}

TEST_F(LegacyImportTest, ShortFileTakesDefaultsForWhatItLacks) {
    struct Case {
        std::string bytes;
        int best;
        bool sound;
        int flags[3];
    };
    // Bytes 0 to 3 hold the score, byte 4 the sound switch and bytes 5 to 7 the flags. The score
    // needs all four bytes: 05 00 alone gives 0, not 5. With six bytes, flag 0 is read as 7 while
    // flags 1 and 2 keep their defaults 0 and 1. A ninth and tenth byte are ignored.
    const Case cases[] = {
        {"", 0, true, {1, 0, 1}},
        {std::string("\x05\x00", 2), 0, true, {1, 0, 1}},
        {std::string("\x05\x00\x00\x00", 4), 5, true, {1, 0, 1}},
        {std::string("\x05\x00\x00\x00\x00\x07", 6), 5, false, {7, 0, 1}},
        {std::string("\xff\xff\xff\x7f\x01\x00\x02\x00", 8), 2147483647, true, {0, 2, 0}},
        {std::string("\x10\x00\x00\x00\x00\x00\x00\x00\x09\x09", 10), 16, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        writeFile("data.sav", c.bytes);
        const UserDataOld legacy(m_dir);
        EXPECT_EQ(legacy.getBestScore(), c.best) << c.bytes.size();
        EXPECT_EQ(legacy.isSoundOn(), c.sound) << c.bytes.size();
        EXPECT_FALSE(legacy.isMusicOn());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(legacy.getFlag(i), c.flags[i]) << c.bytes.size() << " flag " << i;
    }
    std::filesystem::remove(m_dir + "data.sav");
    const UserDataOld missing(m_dir);
    EXPECT_EQ(missing.getBestScore(), 0);
    EXPECT_TRUE(missing.isSoundOn());
    EXPECT_FALSE(missing.isExistFile());
}

} // namespace
