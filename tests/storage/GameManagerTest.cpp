/*
 * Checks how the block styles a player owns, has selected and mixes are read from stored settings,
 * changed through GameManager and written back. Tests put encoded text in the key-value store or
 * start with none, then ask for the manager and compare both its answers and the text it leaves in
 * UserDefaultEnc. A call to freshProcess stands between two launches within one test, so stored
 * values have to be in place before the manager is first asked for after it.
 */
#include "StorageFixture.h"

#include "engine/base/Random.h"
#include "storage/GameManager.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

#include <map>

using core::CellColorType;
using storage::GameManager;
using storage::UserDefaultEnc;
using Styles = std::vector<CellColorType>;

namespace {

class GameManagerTest : public StorageFixture {
protected:
    // Stored settings as the previous run left them, then a fresh manager.
    GameManager* startWith(const std::map<std::string, std::string>& stored) {
        // Goes beneath UserDefaultEnc straight to the key-value store, so the value has to be
        // encoded here as UserDefaultEnc would expect to find it.
        for (const auto& [key, value] : stored) {
            engine::KeyValueStore::getInstance().setStringForKey(key, UserDefaultEnc::base64_encode(value));
        }
        return GameManager::getInstance();
    }
    // Reads the value through the settings layer, which can be ahead of the disk; storedOnDiskHas
    // answers for the disk.
    static std::string cached(const std::string& key) {
        return UserDefaultEnc::getInstance()->getStringForKey(key);
    }
};

TEST_F(GameManagerTest, FreshInstallOwnsUsesAndMixesStyleOne) {
    GameManager* manager = GameManager::getInstance();
    EXPECT_TRUE(manager->isCellUnlocked(core::kCellColor1));
    // Styles run from 1 to 6, and a fresh install owns only the first.
    for (int style = 2; style <= 6; ++style)
        EXPECT_FALSE(manager->isCellUnlocked(CellColorType(style))) << style;
    EXPECT_EQ(manager->getCellSelected(), core::kCellColor1);
    EXPECT_EQ(manager->getCellsMixSelected(), Styles{core::kCellColor1});
    EXPECT_EQ(manager->getCurrentGameMode(), core::kGameModeClassic);
    EXPECT_EQ(manager->getCurrentPackage(), 0);
    EXPECT_EQ(manager->getCurrentLevel(), 0);
}

// In "3,3,9,0,-1,x,2," the second 3 is a duplicate, 9, 0 and -1 lie outside 1 to 6 and x is no
// number, which leaves 3 and 2. When nothing valid is left, as with "junk", the list falls back to
// style 1.
TEST_F(GameManagerTest, StoredListsAreReadSkippingPiecesThatNameNoStyle) {
    struct Case {
        const char* ulc;
        Styles expected;
    };
    const Case cases[] = {
        {"1,4,", {CellColorType(1), CellColorType(4)}},
        {",1,,3,,", {CellColorType(1), CellColorType(3)}},
        {"5,2", {CellColorType(5), CellColorType(2)}}, // order of winning kept, no trailing comma needed
        {"3,3,9,0,-1,x,2,", {CellColorType(3), CellColorType(2)}},
        {"junk", {CellColorType(1)}},
    };
    for (const Case& c : cases) {
        freshProcess();
        EXPECT_EQ(startWith({{"ulc", c.ulc}})->getCellUnlocked(), c.expected) << c.ulc;
    }
    freshProcess();
    // No stored list of owned styles names 4, 2 or 6 here, yet they are accepted: reading a
    // selection does not check ownership.
    GameManager* manager = startWith({{"ssc", "4"}, {"smc", "2,6,"}});
    EXPECT_EQ(manager->getCellSelected(), CellColorType(4));
    EXPECT_EQ(manager->getCellsMixSelected(), (Styles{CellColorType(2), CellColorType(6)}));
    freshProcess();
    // 12 names no style, so the selection falls back to style 1.
    EXPECT_EQ(startWith({{"ssc", "12"}})->getCellSelected(), core::kCellColor1);
}

TEST_F(GameManagerTest, UnlockingAddsOnceAndStoresTheList) {
    GameManager* manager = GameManager::getInstance();
    manager->unlockCell(CellColorType(4));
    manager->unlockCell(CellColorType(4));
    EXPECT_EQ(manager->getCellUnlocked(), (Styles{CellColorType(1), CellColorType(4)}));
    // The written list ends each style with a comma, also the last, a form the reader accepts.
    EXPECT_EQ(cached("ulc"), "1,4,");
    manager->changeSelectedCell(CellColorType(4));
    EXPECT_EQ(cached("ssc"), "4");
    EXPECT_FALSE(storedOnDiskHas("ulc")); // only the settings write-out reaches the disk

    // Writes the cached settings to disk; the manager made after freshProcess can know of style 4
    // only from there.
    UserDefaultEnc::getInstance()->storingAllStringMap();
    freshProcess();
    EXPECT_TRUE(GameManager::getInstance()->isCellUnlocked(CellColorType(4)));
    EXPECT_EQ(GameManager::getInstance()->getCellSelected(), CellColorType(4));
}

TEST_F(GameManagerTest, RandomLockedStyleIsUniformOverTheMissingOnes) {
    GameManager* manager = startWith({{"ulc", "1,3,"}});
    // The fixed seed makes the draws, and so the counts, the same in every run.
    engine::Random::seed(5);
    std::map<int, int> counts;
    for (int i = 0; i < 8000; ++i)
        ++counts[manager->getRandomCellLocked()];
    // Must come before the loop, since counts[style] would add a missing style. Styles 2, 4, 5 and
    // 6 are locked, so 8000 draws give about 2000 each; the bounds allow 200 either way, some five
    // standard deviations.
    ASSERT_EQ(counts.size(), 4u);
    for (const int style : {2, 4, 5, 6}) {
        EXPECT_GT(counts[style], 1800) << style;
        EXPECT_LT(counts[style], 2200) << style;
    }
    // Includes styles 1 and 3, already owned, which unlocking again leaves as they are. With none
    // locked the draw returns kCellColorNone.
    for (int style = 1; style <= 6; ++style)
        manager->unlockCell(CellColorType(style));
    EXPECT_EQ(manager->getRandomCellLocked(), core::kCellColorNone);
}

TEST_F(GameManagerTest, MixListKeepsBetweenOneAndFiveStyles) {
    GameManager* manager = GameManager::getInstance();
    EXPECT_FALSE(manager->removeCellMixSelected(core::kCellColor1)); // the last one stays
    EXPECT_FALSE(manager->addCellMixSelected(core::kCellColor1));    // already chosen
    // Style 1 plus these four fills the list to its limit of five. Only style 1 is owned here, so
    // adding to the mix does not require ownership.
    for (int style = 2; style <= 5; ++style)
        EXPECT_TRUE(manager->addCellMixSelected(CellColorType(style)));
    EXPECT_FALSE(manager->addCellMixSelected(CellColorType(6))); // five already
    EXPECT_EQ(cached("smc"), "1,2,3,4,5,");
    EXPECT_FALSE(manager->removeCellMixSelected(CellColorType(6))); // not chosen
    EXPECT_TRUE(manager->removeCellMixSelected(CellColorType(3)));
    EXPECT_EQ(cached("smc"), "1,2,4,5,");
    // Positions count from 0 in the list 1, 2, 4, 5: removing 3 moved style 4 from position 3 to
    // 2.
    EXPECT_EQ(manager->indexOfCellMix(CellColorType(4)), 2);
    EXPECT_EQ(manager->indexOfCellMix(CellColorType(3)), -1);
    EXPECT_TRUE(manager->isSelectedMixCell(CellColorType(5)));
}

} // namespace
