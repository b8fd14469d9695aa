// The program's saves when something went wrong before the launch: a journal that cannot be written
// out, a damaged settings store, something else in the place of a data file, a legacy best score
// whose import cannot be saved. Each through the built program, as a player meets it.
#include "ProcessRun.h"

#include "desktop/GameRunner.h"
#include "desktop/host/DesktopHostStore.h"
#include "engine/base/FileUtils.h"
#include "engine/base/KeyValueStore.h"
#include "engine/base/SaveWriter.h"
#include "host/HostSettings.h"
#include "storage/StatisticData.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SaveRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qbp-recovery-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    // The bot plays `seconds` of game time headless over `data`, signed in to the local leaderboard.
    static desktop_test::ProcessOutcome play(const fs::path& data, const std::string& seconds) {
        return desktop_test::runProcess(QBP_PROGRAM,
                                        {"--headless", "--autoplay", "--seed", "5", "--seconds", seconds,
                                         "--signed-in", "--data-dir", data.string(), "--resources",
                                         QBP_RESOURCE_ROOT},
                                        desktop_test::environmentWithout({}));
    }
    // A launch that only starts and stops: what the data directory gives the next game.
    static desktop_test::ProcessOutcome launch(const fs::path& data) {
        return desktop_test::runProcess(
            QBP_PROGRAM,
            {"--headless", "--frames", "5", "--data-dir", data.string(), "--resources", QBP_RESOURCE_ROOT},
            desktop_test::environmentWithout({}));
    }

    fs::path m_root;
};

// A decoded setting as the store at `file` holds it (a missing file: its generation before).
long storedNumber(const fs::path& file, const std::string& key) {
    const engine::KeyValueStore store(file.string());
    const std::string text = storage::UserDefaultEnc::base64_decode(store.getStringForKey(key));
    return text.empty() ? 0 : std::stol(text);
}

std::string encodedStore(const std::vector<std::pair<std::string, std::string>>& settings) {
    engine::KeyValueStore::Entries entries;
    for (const auto& [key, value] : settings)
        entries[key] = storage::UserDefaultEnc::base64_encode(value);
    return engine::KeyValueStore::encode(entries);
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& file) {
    return engine::FileUtils::readWholeFile(file.string()).value_or("<missing>");
}

bool mentions(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(SaveRecoveryTest, AJournalLeftBehindNeverBringsAnOlderGameBack) {
    const fs::path data = m_root / "data";
    fs::create_directories(data);
    // A crash left a journal: a game at 74 points and statistics whose place is now taken, so that
    // the start cannot write the journal out whole.
    const std::string store74 =
        encodedStore({{"key_tutorialstep", "3"}, {"key_current_score", "74"}, {"hs", "74"}});
    writeBytes(data / engine::SaveWriter::kJournalName,
               engine::SaveWriter::encodeJournal({{engine::KeyValueStore::kDefaultFileName, store74},
                                                  {storage::StatisticData::kFileName,
                                                   std::string(storage::StatisticData::kFileSize, '\0')}}));
    fs::create_directory(data / storage::StatisticData::kFileName);

    const desktop_test::ProcessOutcome first = play(data, "40");
    EXPECT_EQ(first.code, desktop::kSaveFailedExitCode) << first.err;
    EXPECT_TRUE(mentions(first.err, (data / storage::StatisticData::kFileName).string())) << first.err;
    const fs::path store = data / engine::KeyValueStore::kDefaultFileName;
    const long played = storedNumber(store, "key_current_score");
    ASSERT_NE(played, 74) << "the bot made no move";

    // The next start keeps the game as the last save left it.
    launch(data);
    EXPECT_EQ(storedNumber(store, "key_current_score"), played);

    // With the statistics' place free again, a start writes the journal out and removes it.
    fs::remove(data / storage::StatisticData::kFileName);
    const desktop_test::ProcessOutcome mended = launch(data);
    EXPECT_EQ(mended.code, 0) << mended.err;
    EXPECT_EQ(storedNumber(store, "key_current_score"), played);
    EXPECT_FALSE(fs::exists(data / engine::SaveWriter::kJournalName));
    EXPECT_TRUE(fs::is_regular_file(data / storage::StatisticData::kFileName));
}

TEST_F(SaveRecoveryTest, ADamagedStoreComesBackFromTheSaveBeforeOrItsBestFromTheLeaderboard) {
    const fs::path played = m_root / "played";
    fs::create_directories(played);
    ASSERT_EQ(play(played, "240").code, 0);
    const std::string storeName = engine::KeyValueStore::kDefaultFileName;
    const std::string previousName = storeName + engine::KeyValueStore::kPreviousSuffix;
    ASSERT_TRUE(fs::exists(played / previousName)) << "each save keeps the one before beside it";
    const long previousBest = storedNumber(played / previousName, "hs");
    const auto board = DesktopHostStore(played / DesktopHostStore::kFileName)
                           .getLeaderboard(HostSettings::leaderboardIdentifier());
    ASSERT_FALSE(board.empty()) << "no game ended";

    const auto flipped = [](std::string bytes) {
        bytes[bytes.size() / 2] ^= 0x01;
        return bytes;
    };
    const auto cut = [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); };
    struct Case {
        std::string what;
        bool previousDamaged;
        std::string said;
        long best;
    };
    const Case cases[] = {
        {"store cut short", false, "was restored from " + previousName, previousBest},
        {"a bit of the store flipped", false, "was restored from " + previousName, previousBest},
        {"both damaged", true,
         "the best score, " + std::to_string(board.front().score) + ", was taken back from the leaderboard",
         static_cast<long>(board.front().score)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = m_root / ("data-" + std::to_string(&c - cases));
        fs::copy(played, data, fs::copy_options::recursive);
        const bool cutShort = c.what.find("cut") != std::string::npos;
        writeBytes(data / storeName,
                   cutShort ? cut(readBytes(data / storeName)) : flipped(readBytes(data / storeName)));
        if (c.previousDamaged) writeBytes(data / previousName, flipped(readBytes(data / previousName)));

        const desktop_test::ProcessOutcome run = launch(data);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_TRUE(
            mentions(run.err, "The saved game could not be read; it was set aside as store.kv.damaged"))
            << run.err;
        EXPECT_TRUE(mentions(run.err, c.said)) << run.err;
        EXPECT_EQ(storedNumber(data / storeName, "hs"), c.best);
        // Said once: the next launch has nothing to tell.
        const desktop_test::ProcessOutcome again = launch(data);
        EXPECT_EQ(again.err, "");
        EXPECT_EQ(storedNumber(data / storeName, "hs"), c.best);
    }
}

TEST_F(SaveRecoveryTest, SomethingElseInADataFilesPlaceIsRefusedSaidAndLeftAsItIs) {
    struct Case {
        std::string what;
        std::string name;
        std::string kind;
        void (*make)(const fs::path& at);
    };
    const std::string store = engine::KeyValueStore::kDefaultFileName;
    const std::string statistics = storage::StatisticData::kFileName;
    const Case cases[] = {
        {"store a FIFO", store, "a FIFO", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        {"store a link to /dev/zero", store, "a symbolic link",
         [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
        {"store a link to /dev/urandom", store, "a symbolic link",
         [](const fs::path& at) { fs::create_symlink("/dev/urandom", at); }},
        {"store a dangling link", store, "a symbolic link",
         [](const fs::path& at) { fs::create_symlink(at.parent_path() / "gone" / "store.kv", at); }},
        {"statistics a FIFO", statistics, "a FIFO",
         [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = m_root / ("data-" + std::to_string(&c - cases));
        fs::create_directories(data);
        const fs::path file = data / c.name;
        c.make(file);
        const fs::file_status before = fs::symlink_status(file);
        const std::string target = fs::is_symlink(before) ? fs::read_symlink(file).string() : "";

        const desktop_test::ProcessOutcome run = play(data, "90");
        EXPECT_EQ(run.code, desktop::kSaveFailedExitCode) << run.err;
        EXPECT_TRUE(mentions(run.out, "Final score")) << "the game plays on: " << run.out;
        // Said once, naming the file and what stands there.
        const std::string said = file.string() + " is " + c.kind + ", not a regular file";
        EXPECT_TRUE(mentions(run.err, said)) << run.err;
        EXPECT_EQ(run.err.find(file.string()), run.err.rfind(file.string()))
            << "said more than once: " << run.err;
        // Left as it was.
        EXPECT_EQ(fs::symlink_status(file).type(), before.type());
        if (!target.empty()) EXPECT_EQ(fs::read_symlink(file).string(), target);
        EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + engine::KeyValueStore::kPreviousSuffix)));
    }

    // A directory in the journal's place: the files of a game over cannot be saved together, and the
    // messages name the journal, not the files, whose places are fine.
    const fs::path data = m_root / "journal-directory";
    fs::create_directories(data / engine::SaveWriter::kJournalName);
    const desktop_test::ProcessOutcome run = play(data, "90");
    EXPECT_EQ(run.code, desktop::kSaveFailedExitCode) << run.err;
    const std::string journal = (data / engine::SaveWriter::kJournalName).string();
    EXPECT_TRUE(mentions(run.err, ": its journal " + journal + " is a directory, not a regular file"))
        << run.err;
    EXPECT_FALSE(mentions(run.err, "Is a directory")) << run.err;
}

TEST_F(SaveRecoveryTest, ALegacyBestIsKeptUntilTheImportIsSaved) {
    const fs::path data = m_root / "data";
    fs::create_directories(data);
    // data.sav: best score 5000, sound on, the three flags.
    writeBytes(data / "data.sav", std::string("\x88\x13\x00\x00\x01\x01\x00\x01", 8));
    // The store cannot be saved: its place is taken.
    const fs::path store = data / engine::KeyValueStore::kDefaultFileName;
    fs::create_directory(store);
    const desktop_test::ProcessOutcome failed = launch(data);
    EXPECT_EQ(failed.code, desktop::kSaveFailedExitCode) << failed.err;
    EXPECT_TRUE(fs::exists(data / "data.sav")) << "the old best would be lost for good";

    fs::remove(store);
    const desktop_test::ProcessOutcome imported = launch(data);
    EXPECT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(storedNumber(store, "hs"), 5000);
    EXPECT_FALSE(fs::exists(data / "data.sav"));
}

} // namespace
