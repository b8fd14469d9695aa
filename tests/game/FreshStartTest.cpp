// A new session starts every store and manager of the game from its own data directory: nothing an
// earlier session in the same process read or changed shows through.

#include "app/SoundManager.h"
#include "engine/base/Singleton.h"
#include "storage/GameManager.h"
#include "storage/StatisticData.h"
#include "storage/UserDataOld.h"
#include "storage/UserDefaultEnc.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>

namespace {

TEST(FreshStart, ANewSessionSeesOnlyWhatItsOwnDataDirectoryHolds) {
    {
        qbp_test::GameHarness earlier;
        earlier.startEngine();
        // An earlier version's best score of 1234, sound on.
        std::ofstream(earlier.dataDir() / storage::UserDataOld::kFileName, std::ios::binary)
            << std::string("\xd2\x04\x00\x00\x01\x01\x00\x01", 8);
        ASSERT_EQ(engine::Singleton<storage::UserDataOld>::getInstance()->getBestScore(), 1234);
        engine::Singleton<storage::StatisticData>::getInstance()->addScore(std::time(nullptr), 500);
        storage::GameManager::getInstance()->setCurrentPackage(3);
        storage::UserDefaultEnc::getInstance()->setStringForKey("fresh_start_probe", "earlier");
        SoundManager::getInstance()->setCanPlaySoundEffect(false);
    }

    qbp_test::GameHarness later;
    later.startEngine();
    const storage::UserDataOld* legacy = engine::Singleton<storage::UserDataOld>::getInstance();
    EXPECT_EQ(legacy->getBestScore(), 0);
    EXPECT_EQ(legacy->getFilePath(), (later.dataDir() / storage::UserDataOld::kFileName).string());
    EXPECT_EQ(engine::Singleton<storage::StatisticData>::getInstance()->todayScore(), 0);
    EXPECT_EQ(storage::GameManager::getInstance()->getCurrentPackage(), 0);
    EXPECT_EQ(storage::UserDefaultEnc::getInstance()->getStringForKey("fresh_start_probe"), "");
    EXPECT_TRUE(SoundManager::getInstance()->getCanPlaySoundEffect());
}

} // namespace
