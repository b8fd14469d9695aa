/*
 * Stores a TableMatrix as text under a settings key and reads it back, both across a simulated
 * restart and for a null matrix. The text is a comma-separated list of numbers that each pack
 * eight one-byte cells.
 */
#include "StorageFixture.h"

#include "storage/TableMatrixStore.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

using core::TableMatrix;
using storage::getTableMatrixFromUserDefault;
using storage::storingTableMatrixToUserDefault;
using storage::UserDefaultEnc;

namespace {

using TableMatrixStoreTest = StorageFixture;

TEST_F(TableMatrixStoreTest, GridSurvivesTheStoreAndARestart) {
    std::unique_ptr<TableMatrix> block = TableMatrix::createDefaultTableMatrix(19, 8);
    block->set(0, 0, 3);
    block->set(18, 7, 255);
    storingTableMatrixToUserDefault(block.get(), "key_board_block_0");
    const std::string text = UserDefaultEnc::getInstance()->getStringForKey("key_board_block_0");
    EXPECT_EQ(text.substr(0, 4), "3,0,");
    // The last cell is the top byte of its number: 255 * 2^56 = 18374686479671623680, which is 20
    // digits long.
    EXPECT_EQ(text.substr(text.size() - 20), "18374686479671623680"); // 255 in the last cell's byte

    // The value must leave the cache first, because the restarted process reads what was written
    // out.
    UserDefaultEnc::getInstance()->storingAllStringMap();
    freshProcess();
    const std::unique_ptr<TableMatrix> back = getTableMatrixFromUserDefault("key_board_block_0");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, *block);
}

TEST_F(TableMatrixStoreTest, NoMatrixIsStoredAsEmptyTextAndReadsAsNone) {
    storingTableMatrixToUserDefault(nullptr, "key_board_block_2");
    EXPECT_TRUE(UserDefaultEnc::getInstance()->cachedValues().count("key_board_block_2"));
    // Empty text counts as no value, so the caller's default comes back.
    EXPECT_EQ(UserDefaultEnc::getInstance()->getStringForKey("key_board_block_2", "x"), "x");
    EXPECT_EQ(getTableMatrixFromUserDefault("key_board_block_2"), nullptr);
    EXPECT_EQ(getTableMatrixFromUserDefault("key_board_game"), nullptr); // never stored
}

} // namespace
