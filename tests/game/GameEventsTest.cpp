/*
 * Checks what the game tells its listeners through GameEvents, and that listeners can leave while
 * a report is under way. The first two tests boot the whole game and read the harness's event log,
 * once for ordinary moves and once for a board that leads to a game over and a replay. The last
 * needs no game: it calls the report function itself with two small listeners.
 */
#include "app/GameEvents.h"
#include "core/BlockShapes.h"
#include "core/TableMatrix.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"
#include "popups/PopupOutOfMove.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GameEvents, ABootedGameReportsItsScreenItsStartAndEveryMoveWithTheScore) {
    qbp_test::GameHarness harness;
    ASSERT_TRUE(harness.boot());
    harness.advance(1.5);
    const qbp_test::GameEventLog& events = harness.events();
    EXPECT_EQ(events.scenes(), (std::vector<SceneType>{SceneType::kSceneLoading, SceneType::kSceneGameplay}));
    EXPECT_EQ(events.gamesStarted(), 1);
    EXPECT_EQ(events.score(), 0);

    ASSERT_TRUE(harness.botPlays(3));
    harness.advance(1.0);
    EXPECT_EQ(events.movesMade(), 3);
    EXPECT_EQ(events.score(), harness.scene<SceneGameplay>()->getHud()->getCurrentScore());
    EXPECT_EQ(events.outOfMoves(), 0);
    EXPECT_TRUE(events.gameOvers().empty());
}

TEST(GameEvents, ABoardWithoutRoomReportsOutOfMovesThenTheGameOverThenTheNextGame) {
    qbp_test::HarnessOptions options;
    options.rewardVideo = RewardVideoMode::NotLoaded;
    qbp_test::GameHarness harness(options);
    // Every other position filled: no line is full and a 2 × 2 square fits nowhere.
    auto board = core::createBoardMatrixForDefaultBoard();
    for (int row = core::kDefaultBoardFirstRow; row < core::kDefaultBoardFirstRow + 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            // Filled positions alternate like a chessboard, so each row and column has four of its
            // eight filled and any 2 × 2 area already contains two.
            if ((row + col) % 2 == 0) board->set(row, col, 3);
        }
    }
    auto square = core::createTableMatrixForBlock(core::kBlockSquare2, core::kCellColor2, 0, 0);
    // The null slots hold no block, so the square is the only one left to place and the restored
    // game has no move from the start.
    harness.storeSavedGame(*board, {square.get(), nullptr, nullptr}, 57);
    ASSERT_TRUE(harness.boot());
    const qbp_test::GameEventLog& events = harness.events();
    EXPECT_EQ(events.score(), 57);

    ASSERT_TRUE(harness.advanceUntil([&] { return events.outOfMoves() == 1; }, 3.0));
    EXPECT_TRUE(events.gameOvers().empty()); // the board greys first
    ASSERT_TRUE(harness.advanceUntil([&] { return !events.gameOvers().empty(); }, 3.0));
    EXPECT_EQ(events.gameOvers(), std::vector<long>{57});
    EXPECT_TRUE(harness.scene<SceneGameplay>()->isGameOver());

    // The summary's replay, once the summary has appeared, starts the next game.
    ASSERT_TRUE(harness.advanceUntil(
        [&] {
            const PopupOutOfMove* summary = harness.scene<SceneGameplay>()->getPopupOutOfMove();
            return summary->isVisible() && !summary->isShowing();
        },
        3.0));
    harness.tapNode(harness.findByName(PopupOutOfMove::kReplayButtonName));
    ASSERT_TRUE(harness.advanceUntil([&] { return events.gamesStarted() == 2; }, 5.0));
    // The score was 57 until now, so 0 shows that the new game reset it.
    EXPECT_EQ(events.score(), 0);
    EXPECT_EQ(events.movesMade(), 0);
}

// A listener that goes away while the game reports is not told any more.
TEST(GameEvents, AListenerRemovedDuringAReportHearsNothingMore) {
    // Listeners register on construction and unregister on destruction, as the counts below show
    // without any call to add them.
    struct Counting : GameEventListener {
        int heard = 0;
        Counting* other = nullptr;
        void onOutOfMoves() override {
            ++heard;
            if (other != nullptr) GameEvents::removeListener(other);
        }
    };
    // Counts are compared with this starting value, so listeners registered elsewhere in the
    // process do no harm.
    const std::size_t before = GameEvents::getListenerCount();
    {
        Counting first;
        Counting second;
        // The first listener is told before the second and removes it during that same report, so
        // the second must be skipped although it was registered when the report began.
        first.other = &second;
        EXPECT_EQ(GameEvents::getListenerCount(), before + 2);
        GameEvents::reportOutOfMoves();
        EXPECT_EQ(first.heard, 1);
        EXPECT_EQ(second.heard, 0);
    }
    // The second listener was already removed by hand when its destructor ran; removing it again
    // must not take anyone else off the list.
    EXPECT_EQ(GameEvents::getListenerCount(), before);
}

} // namespace
