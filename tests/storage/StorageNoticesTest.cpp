/*
 * Checks how storage notices reach a listener: those posted while none is set wait in order and
 * are handed over once one is, and a failing save is announced once until some save succeeds. The
 * fixture collects what it hears in m_heard. The second test lets the real SaveWriter fail against
 * a missing folder, then recover.
 */
#include "StorageFixture.h"

#include "engine/base/SaveWriter.h"
#include "storage/StorageNotices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using storage::StorageNotice;
using storage::StorageNotices;

namespace {

class StorageNoticesTest : public StorageFixture {
protected:
    void listen() {
        // The listener holds this fixture's address, so it has to be cleared or replaced before
        // the fixture goes away.
        StorageNotices::getInstance().setListener(
            [this](const StorageNotice& notice) { m_heard.push_back(notice); });
    }
    std::vector<StorageNotice> m_heard;
};

TEST_F(StorageNoticesTest, NoticesWaitForTheFirstListenerInOrder) {
    StorageNotices& notices = StorageNotices::getInstance();
    notices.post({"A", "first"});
    notices.post({"B", "second"});
    EXPECT_EQ(notices.getWaiting().size(), 2u);
    listen();
    EXPECT_EQ(m_heard, (std::vector<StorageNotice>{{"A", "first"}, {"B", "second"}}));
    EXPECT_TRUE(notices.getWaiting().empty());
    notices.post({"C", "third"});
    EXPECT_EQ(m_heard.size(), 3u);
    // An empty function takes the listener away, so the next notice waits again instead of being
    // lost.
    notices.setListener({});
    notices.post({"D", "kept"});
    EXPECT_EQ(m_heard.size(), 3u);
    EXPECT_EQ(notices.getWaiting().size(), 1u);
}

TEST_F(StorageNoticesTest, FailedSavesAreSaidOnceUntilASaveGoesThrough) {
    listen();
    engine::SaveWriter& writer = engine::SaveWriter::getInstance();
    StorageNotices& notices = StorageNotices::getInstance();
    // Files in a folder that does not exist yet cannot be saved.
    const std::string store = m_dir + "later/store.kv";
    const std::string statistics = m_dir + "later/statistic.sav";
    const auto save = [&](const std::string& path) {
        const bool saved = writer.writeFile(path, "x");
        // The reason is passed in as text, which lets the expected message below quote it word for
        // word.
        if (!saved) notices.saveFailed(path, "No such file or directory");
        return saved;
    };
    ASSERT_FALSE(save(store));
    ASSERT_EQ(m_heard.size(), 1u);
    EXPECT_EQ(m_heard[0], (StorageNotice{StorageNotices::kSaveFailedTitle,
                                         "The game could not be saved (No such file or directory). It tries "
                                         "again at the next move.",
                                         StorageNotice::Kind::SaveFailed}));
    // Having announced one failure silences failures of other paths too, so the count stays at 1.
    ASSERT_FALSE(save(statistics)); // a second file failing meanwhile
    EXPECT_EQ(m_heard.size(), 1u);

    std::filesystem::create_directory(m_dir + "later");
    ASSERT_TRUE(save(store));
    ASSERT_FALSE(writer.isFailing(statistics)); // written again with the store's save
    // With the folder gone the next write fails again; the successful save in between is what
    // permits a second notice.
    std::filesystem::remove_all(m_dir + "later");
    ASSERT_FALSE(save(statistics));
    EXPECT_EQ(m_heard.size(), 2u) << "a save went through since the last notice";
    // The writer's retry goes through, so that no later test inherits a failing file.
    std::filesystem::create_directory(m_dir + "later");
    EXPECT_TRUE(save(store));
    EXPECT_FALSE(writer.lastSaveFailed());
}

} // namespace
