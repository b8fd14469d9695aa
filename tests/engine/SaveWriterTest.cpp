#include "engine/base/SaveWriter.h"

#include "engine/base/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::SaveWriter;

namespace {

class SaveWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qbp-savewriter-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_writer.setFailureReporter([this](const std::string& path, const std::string& reason) {
            m_reports.emplace_back(fs::path(path).filename().string(), reason);
        });
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }
    std::string read(const std::string& name) const {
        return FileUtils::readWholeFile(path(name)).value_or("<missing>");
    }
    void deferredWrite(const std::string& name, const std::string& contents) {
        const SaveWriter::Deferral deferral(m_writer);
        m_writer.writeFile(path(name), contents);
    }
    // One frame at `now`, then the writer's thread is given time to finish what it was handed.
    void frame(double now) {
        m_writer.tick(now);
        m_writer.waitUntilWritten();
    }

    fs::path m_dir;
    SaveWriter m_writer;
    std::vector<std::pair<std::string, std::string>> m_reports;
};

TEST_F(SaveWriterTest, ABurstCostsOneWriteAndWritesComeAtMostOnceAnInterval) {
    m_writer.setMinimumInterval(1.0);
    // After a quiet spell the first change is written in its own frame.
    deferredWrite("store", "move 1");
    EXPECT_EQ(read("store"), "<missing>"); // nothing before the frame ends
    frame(10.0);
    EXPECT_EQ(read("store"), "move 1");
    EXPECT_EQ(m_writer.getBatchesWritten(), 1u);

    // Five changes within the next second wait for it and cost one write with the newest contents.
    for (int move = 2; move <= 6; ++move) {
        deferredWrite("store", "move " + std::to_string(move));
        frame(10.0 + 0.15 * (move - 1));
    }
    EXPECT_EQ(read("store"), "move 1");
    EXPECT_DOUBLE_EQ(m_writer.secondsToNextHandOver(10.75), 0.25);
    frame(11.0);
    EXPECT_EQ(read("store"), "move 6");
    EXPECT_EQ(m_writer.getBatchesWritten(), 2u);
    EXPECT_LT(m_writer.secondsToNextHandOver(11.0), 0.0); // nothing waits

    // A write outside a deferral goes at once, with whatever waits, and the call returns after it.
    deferredWrite("other", "deferred");
    EXPECT_TRUE(m_writer.writeFile(path("store"), "now"));
    EXPECT_EQ(read("store"), "now");
    EXPECT_EQ(read("other"), "deferred");
    EXPECT_FALSE(m_writer.lastSaveFailed());
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(SaveWriterTest, FilesWrittenTogetherLeaveNoJournalAndNoTemporary) {
    {
        const SaveWriter::Deferral deferral(m_writer);
        m_writer.writeFile(path("a"), "first");
        m_writer.writeFile(path("b"), std::string("second\0with a zero", 18));
    }
    EXPECT_TRUE(m_writer.flush());
    EXPECT_EQ(read("a"), "first");
    EXPECT_EQ(read("b"), std::string("second\0with a zero", 18));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SaveWriterTest, AFailedSaveIsSaidOnceRetriedAndForgottenOnceItSucceeds) {
    const std::string missing = (m_dir / "gone" / "store").string();
    EXPECT_FALSE(m_writer.writeFile(missing, "v1"));
    EXPECT_TRUE(m_writer.lastSaveFailed());
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].first, "store");
    EXPECT_EQ(m_reports[0].second, std::error_code(ENOENT, std::generic_category()).message());

    // Retried at every due frame while it fails; said only once.
    frame(1.0);
    frame(2.0);
    EXPECT_EQ(m_reports.size(), 1u);
    EXPECT_GE(m_writer.getBatchesWritten(), 3u);

    // Once the directory is back the retry writes the newest contents, and a later failure is said again.
    fs::create_directories(m_dir / "gone");
    frame(3.0);
    EXPECT_FALSE(m_writer.lastSaveFailed());
    EXPECT_EQ(FileUtils::readWholeFile(missing).value_or(""), "v1");
    fs::remove_all(m_dir / "gone");
    EXPECT_FALSE(m_writer.writeFile(missing, "v2"));
    EXPECT_EQ(m_reports.size(), 2u);
    for (const auto& entry : fs::directory_iterator(m_dir))
        ADD_FAILURE() << "left behind: " << entry.path();
}

TEST_F(SaveWriterTest, RecoveryFinishesAWholeJournalAndDropsADamagedOne) {
    std::ofstream(path("store"), std::ios::binary) << "old store";
    std::ofstream(path("stats"), std::ios::binary) << "old stats";
    const std::string journal = SaveWriter::encodeJournal({{"stats", "new stats"}, {"store", "new store"}});

    // A journal cut anywhere, or with a byte changed, is not whole: nothing is replaced.
    for (std::size_t cut : {std::size_t{0}, std::size_t{5}, journal.size() / 2, journal.size() - 1}) {
        EXPECT_FALSE(SaveWriter::decodeJournal(journal.substr(0, cut))) << cut;
    }
    std::string flipped = journal;
    flipped[journal.find("new store")] = 'N';
    EXPECT_FALSE(SaveWriter::decodeJournal(flipped));
    EXPECT_FALSE(SaveWriter::decodeJournal(SaveWriter::encodeJournal({{"../escape", "x"}})));

    std::ofstream(path(SaveWriter::kJournalName), std::ios::binary) << flipped;
    std::ofstream(path("store.tmp-a1B2c3"), std::ios::binary) << "half a write";
    std::ofstream(path("notes.tmp-x"), std::ios::binary) << "not ours";
    m_writer.recover(m_dir.string());
    EXPECT_EQ(read("store"), "old store");
    EXPECT_EQ(read(SaveWriter::kJournalName), "<missing>");
    EXPECT_EQ(read("store.tmp-a1B2c3"), "<missing>");
    EXPECT_EQ(read("notes.tmp-x"), "not ours");

    std::ofstream(path(SaveWriter::kJournalName), std::ios::binary) << journal;
    m_writer.recover(m_dir.string());
    EXPECT_EQ(read("store"), "new store");
    EXPECT_EQ(read("stats"), "new stats");
    EXPECT_EQ(read(SaveWriter::kJournalName), "<missing>");
}

TEST_F(SaveWriterTest, AJournalThatStaysNeverComesBackOverLaterSaves) {
    // A crash left a journal whose statistics cannot be written out at the start (their place is taken).
    std::ofstream(path("store"), std::ios::binary) << "store at 12";
    fs::create_directory(m_dir / "stats");
    std::ofstream(path(SaveWriter::kJournalName), std::ios::binary)
        << SaveWriter::encodeJournal({{"stats", "stats at 74"}, {"store", "store at 74"}});
    m_writer.recover(m_dir.string());
    EXPECT_EQ(read("store"), "store at 74");
    EXPECT_TRUE(fs::exists(path(SaveWriter::kJournalName)));
    // Said as a failed save of the file that stays behind, and counted as one.
    frame(1.0);
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_EQ(m_reports[0].first, "stats");
    EXPECT_EQ(m_reports[0].second, "it is a directory, not a regular file");
    EXPECT_TRUE(m_writer.lastSaveFailed());

    // A later save of the store alone takes the journal with it, under its own contents.
    EXPECT_TRUE(m_writer.writeFile(path("store"), "store at 319"));
    EXPECT_EQ(read("store"), "store at 319");
    // The next start finds a journal no older than the store.
    SaveWriter().recover(m_dir.string());
    EXPECT_EQ(read("store"), "store at 319");

    // Once the statistics' place is free, the start after writes them and the journal goes.
    fs::remove(m_dir / "stats");
    SaveWriter().recover(m_dir.string());
    EXPECT_EQ(read("stats"), "stats at 74");
    EXPECT_EQ(read("store"), "store at 319");
    EXPECT_EQ(read(SaveWriter::kJournalName), "<missing>");

    // A journal this writer never heard of (not removed after its batch) goes with the next save too.
    std::ofstream(path(SaveWriter::kJournalName), std::ios::binary)
        << SaveWriter::encodeJournal({{"stats", "stats at 400"}, {"store", "store at 400"}});
    SaveWriter fresh;
    EXPECT_TRUE(fresh.writeFile(path("store"), "store at 512"));
    SaveWriter().recover(m_dir.string());
    EXPECT_EQ(read("store"), "store at 512");
    EXPECT_EQ(read("stats"), "stats at 400");
    EXPECT_EQ(read(SaveWriter::kJournalName), "<missing>");
}

TEST_F(SaveWriterTest, AJournalWhosePlaceIsTakenIsNamedInTheFailure) {
    fs::create_directory(m_dir / SaveWriter::kJournalName);
    {
        const SaveWriter::Deferral deferral(m_writer);
        m_writer.writeFile(path("store"), "s");
        m_writer.writeFile(path("stats"), "t");
    }
    EXPECT_FALSE(m_writer.flush());
    ASSERT_EQ(m_reports.size(), 2u);
    for (const auto& [file, reason] : m_reports)
        EXPECT_EQ(reason,
                  "its journal " + path(SaveWriter::kJournalName) + " is a directory, not a regular file")
            << file;
    EXPECT_EQ(read("store"), "<missing>");
}

} // namespace
