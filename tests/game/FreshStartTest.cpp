// A new session starts every store and manager of the game from its own data directory: nothing an
// earlier session in the same process read or changed shows through.

#include "app/PromoteManager.h"
#include "app/SoundManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/Singleton.h"
#include "popups/BasePopup.h"
#include "popups/PopupManager.h"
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

// The plainest popup: a BasePopup with nothing on it.
class WaitingPopup final : public BasePopup {
public:
    static WaitingPopup* create() { return engine::createAndInit<WaitingPopup>(); }
};

TEST(FreshStart, ANewSessionSeesOnlyWhatItsOwnDataDirectoryHolds) {
    {
        qbp_test::GameHarness earlier;
        earlier.startScreen();
        // An earlier version's best score of 1234, sound on.
        std::ofstream(earlier.dataDir() / storage::UserDataOld::kFileName, std::ios::binary)
            << std::string("\xd2\x04\x00\x00\x01\x01\x00\x01", 8);
        ASSERT_EQ(engine::Singleton<storage::UserDataOld>::getInstance()->getBestScore(), 1234);
        engine::Singleton<storage::StatisticData>::getInstance()->addScore(std::time(nullptr), 500);
        storage::GameManager::getInstance()->setCurrentPackage(3);
        storage::UserDefaultEnc::getInstance()->setStringForKey("fresh_start_probe", "earlier");
        SoundManager::getInstance()->setCanPlaySoundEffect(false);
        PromoteManager::getInstance()->followPromotion();
        // A popup left waiting, kept across screens, behind one on screen.
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        earlier.step();
        for (int i = 0; i < 2; ++i) {
            BasePopup* popup = WaitingPopup::create();
            ASSERT_NE(popup, nullptr);
            PopupManager::getInstance()->pushBackShowPopup(popup, scene, true);
        }
        ASSERT_EQ(PopupManager::getInstance()->size(), 2u);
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
    EXPECT_FALSE(PromoteManager::getInstance()->isFollowed());
    EXPECT_EQ(PopupManager::getInstance()->size(), 0u);
}

} // namespace
