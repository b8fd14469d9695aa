/*
 * Round-trips PromoteData through its file data_pr.sav: an object reads the flag when built,
 * saveData writes it back as a single byte, and another object over the same directory sees it. A
 * missing or empty file counts as not followed.
 */
#include "StorageFixture.h"

#include "storage/PromoteData.h"

#include <gtest/gtest.h>

using storage::PromoteData;

namespace {

using PromoteDataTest = StorageFixture;

TEST_F(PromoteDataTest, FirstSaveCreatesTheSingleZeroByte) {
    PromoteData data(m_dir);
    EXPECT_FALSE(data.isFollowed());
    ASSERT_TRUE(data.saveData());
    EXPECT_EQ(readFile("data_pr.sav"), std::string(1, '\0'));
}

TEST_F(PromoteDataTest, StoredFlagIsReadAndWrittenBackUnchanged) {
    struct Case {
        std::string bytes;
        bool followed;
        std::string savedBack;
    };
    // The three-byte file comes back as one byte, because saving replaces the whole content.
    const Case cases[] = {
        {"\x01", true, "\x01"},
        {std::string(1, '\0'), false, std::string(1, '\0')},
        {"", false, std::string(1, '\0')},
        {"\x01\x05\x05", true, "\x01"}, // only the first byte means anything
    };
    for (const Case& c : cases) {
        writeFile("data_pr.sav", c.bytes);
        PromoteData data(m_dir);
        EXPECT_EQ(data.isFollowed(0), c.followed) << c.bytes.size();
        ASSERT_TRUE(data.saveData());
        EXPECT_EQ(readFile("data_pr.sav"), c.savedBack);
    }
}

TEST_F(PromoteDataTest, FollowingIsKeptAcrossRuns) {
    PromoteData data(m_dir);
    data.setFollowed(0, true);
    data.setFollowed(1, true); // no such promotion: ignored
    EXPECT_FALSE(data.isFollowed(1));
    ASSERT_TRUE(data.saveData());
    // A second object is built so that the answer comes from the file, not from data's memory.
    EXPECT_TRUE(PromoteData(m_dir).isFollowed());
    EXPECT_EQ(PromoteData().getFilePath(), m_dir + "data_pr.sav");
}

} // namespace
