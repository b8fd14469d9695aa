// What the saved data has to tell the player, as the window says it: a damaged file set aside at
// start is said in a toast once the loading bar has given way, several in one toast, and a save that
// fails is said once until a save has gone through again, while the game plays on.
#include "ProcessRun.h"

#include "desktop/NoticeToast.h"
#include "desktop/StorageNoticeHook.h"
#include "engine/base/SaveWriter.h"
#include "storage/StatisticData.h"
#include "storage/StorageNotices.h"
#include "storage/UserDefaultEnc.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class StorageNoticeTest : public ::testing::Test {
protected:
    void TearDown() override { engine::SaveWriter::getInstance().setFailureReporter(nullptr); }

    void writeData(const std::string& name, const std::string& bytes) {
        std::ofstream(m_game.dataDir() / name, std::ios::binary) << bytes;
    }
    // The title and text of the toast on screen; empty when none shows.
    std::string shown() const {
        const auto toasts = m_game.findAll<NoticeToast>();
        if (toasts.empty()) return {};
        return toasts.front()->getTitle() + ": " + toasts.front()->getText();
    }

    qbp_test::GameHarness m_game;
};

const std::string kStoreText =
    "The saved game could not be read; it was set aside as store.kv.damaged and a new one started.";
const std::string kStatisticsText = "The statistics file could not be read; it was set aside as "
                                    "statistic.sav.damaged and new statistics were started.";

TEST_F(StorageNoticeTest, ADamagedStoreIsSaidOnceTheLoadingBarHasGivenWay) {
    m_game.options().returningPlayer = false;
    writeData("store.kv", "qbp-store 1\nnot a store");
    ASSERT_TRUE(m_game.boot());
    m_game.advance(0.5);
    EXPECT_EQ(shown(), "") << "the loading scene would take the toast away with it";
    ASSERT_TRUE(m_game.waitOutLoading());
    m_game.step();
    EXPECT_EQ(shown(), std::string(storage::UserDefaultEnc::kDamagedTitle) + ": " + kStoreText);
    EXPECT_TRUE(fs::exists(m_game.dataDir() / "store.kv.damaged"));
    m_game.advance(NoticeToast::kLongShownSeconds + 1.0);
    EXPECT_EQ(shown(), "");
    m_game.advance(3.0);
    EXPECT_EQ(shown(), "") << "said once";
}

TEST_F(StorageNoticeTest, TwoDamagedFilesShareOneToast) {
    writeData("store.kv", "junk");
    writeData(storage::StatisticData::kFileName, std::string(500, '\x01'));
    ASSERT_TRUE(m_game.boot());
    m_game.step();
    EXPECT_EQ(shown(), std::string(desktop::StorageNoticeHook::kSeveralTitle) + ": " + kStoreText + "\n" +
                           kStatisticsText);
    EXPECT_TRUE(fs::exists(m_game.dataDir() / "statistic.sav.damaged"));
}

TEST_F(StorageNoticeTest, ASaveThatFailsIsSaidOnceUntilASaveGoesThroughAgain) {
    ASSERT_TRUE(m_game.boot());
    // As the program does: the writer's report reaches the storage notices.
    engine::SaveWriter::getInstance().setFailureReporter(
        [](const std::string& path, const std::string& reason) {
            storage::StorageNotices::getInstance().saveFailed(path, reason);
        });
    const fs::path data = m_game.dataDir();
    const fs::path away = data.string() + ".away";
    const auto breakSaves = [&] {
        fs::rename(data, away);
        std::ofstream(data) << "a file where the data directory was";
    };
    const auto mendSaves = [&] {
        fs::remove(data);
        fs::rename(away, data);
    };
    const std::string notSaved =
        std::string(storage::StorageNotices::kSaveFailedTitle) +
        ": The game could not be saved (Not a directory). It tries again at the next move.";

    // Each move's saves are handed over, written and reported at once (flush), so that the frames
    // simulated here do not outrun the writer's thread.
    engine::SaveWriter& writer = engine::SaveWriter::getInstance();
    writer.flush();
    breakSaves();
    ASSERT_TRUE(m_game.botPlays(1));
    writer.flush();
    EXPECT_EQ(shown(), notSaved);
    m_game.advance(NoticeToast::kLongShownSeconds + 1.0);
    ASSERT_EQ(shown(), "");
    // More moves fail too, and the game plays on without a word more.
    for (int move = 0; move < 3; ++move) {
        ASSERT_TRUE(m_game.botPlays(1));
        writer.flush();
        EXPECT_EQ(shown(), "") << "said again at move " << move;
    }
    EXPECT_TRUE(writer.lastSaveFailed());

    // Saves go through again; a later failure is said again.
    mendSaves();
    ASSERT_TRUE(m_game.botPlays(1));
    writer.flush();
    EXPECT_FALSE(writer.lastSaveFailed());
    EXPECT_EQ(shown(), "");
    breakSaves();
    ASSERT_TRUE(m_game.botPlays(1));
    writer.flush();
    EXPECT_EQ(shown(), notSaved);
    mendSaves();
}

TEST_F(StorageNoticeTest, TheProgramSaysEachDamagedFileOnceOnStandardError) {
    writeData("store.kv", "junk");
    writeData(storage::StatisticData::kFileName, std::string(500, '\x01'));
    const desktop_test::ProcessOutcome run =
        desktop_test::runProcess(QBP_PROGRAM,
                                 {"--headless", "--autoplay", "--seed", "5", "--seconds", "20", "--data-dir",
                                  m_game.dataDir().string(), "--resources", QBP_RESOURCE_ROOT},
                                 desktop_test::environmentWithout({}));
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err,
              "quill-block-puzzle: " + kStoreText + "\nquill-block-puzzle: " + kStatisticsText + "\n");
    EXPECT_NE(run.out.find("Final score"), std::string::npos) << run.out;
}

} // namespace
