// Values read back from the settings store: scores out of range and saved games that no game could
// have written, crafted in the data directory and read by a booted game.
#include "board/BlockCom.h"
#include "board/BoardCom.h"
#include "board/LayerGameplay.h"
#include "board/TableCom.h"
#include "core/BlockShapes.h"
#include "core/TableMatrix.h"
#include "engine/base/Singleton.h"
#include "engine/render/Label.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"
#include "storage/StatisticData.h"
#include "storage/UserDefaultEnc.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace {

// Comparing boards as text checks every cell at once and prints both boards when they differ.
std::string text(const core::TableMatrix& matrix) {
    return core::TableMatrix::convertMatrixToString(matrix.getRows());
}

// The caller owns the matrix. Saves and case tables take bare pointers to it, so it has to be kept
// in a variable for as long as they are used.
std::unique_ptr<core::TableMatrix> shape(core::BlockDefaulType type, int row = 0, int col = 0,
                                         core::CellColorType colour = core::kCellColor3) {
    return core::createTableMatrixForBlock(type, colour, row, col);
}

// A board with a few cells, so that a restored board differs from a new one.
std::unique_ptr<core::TableMatrix> playedBoard() {
    auto board = core::createBoardMatrixForDefaultBoard();
    // A board holds its own codes for colours, hence boardCodeForColor(); the matrices of blocks
    // hold the colour numbers themselves.
    board->set(core::kDefaultBoardFirstRow, 0, core::boardCodeForColor(core::kCellColor2));
    board->set(core::kDefaultBoardFirstRow, 1, core::boardCodeForColor(core::kCellColor6));
    return board;
}

// Boots a game over a saved game of score 40, after `craft` has changed the stored values.
void bootWithSave(qbp_test::GameHarness& harness, const core::TableMatrix& board,
                  const std::array<const core::TableMatrix*, 3>& blocks,
                  const std::function<void(storage::UserDefaultEnc&)>& craft = {}) {
    // The order matters: the valid save is written first, `craft` then overwrites single values,
    // and the boot comes last so that it reads the changed ones. A null block stands for an empty
    // slot.
    harness.storeSavedGame(board, blocks, 40);
    auto& settings = *storage::UserDefaultEnc::getInstance();
    // The default `craft` is an empty function, and calling that would throw.
    if (craft) craft(settings);
    settings.storingAllStringMap();
    // A failed assertion leaves only this helper, not the calling test, so callers check the scene
    // again.
    ASSERT_TRUE(harness.boot());
    harness.advance(1.5);
}

TEST(StoredScores, AreShownAndRecordedWithinZeroAndTheLargestScore) {
    // The stored scores are kept as text because some of them fit no integer type.
    struct Case {
        const char* current;
        const char* best;
        long shownCurrent;
        long shownBest;
    };
    // Negative scores come out as 0. The largest 64-bit number and one too long for 64 bits both
    // come out as kMaxScore. The last row expects kMaxScore for 999999999 and for 1000000000
    // alike, so the limit is no higher than the first of them.
    const Case cases[] = {
        {"-50", "120", 0, 120},
        {"1234", "9223372036854775807", 1234, LayerGameplayUI::kMaxScore},
        {"99999999999999999999", "-1", LayerGameplayUI::kMaxScore, 0},
        {"999999999", "1000000000", LayerGameplayUI::kMaxScore, LayerGameplayUI::kMaxScore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " / " + c.best);
        qbp_test::GameHarness harness;
        const auto board = playedBoard();
        const auto block = shape(core::kBlockSingle);
        bootWithSave(harness, *board, {block.get(), nullptr, nullptr},
                     [&](storage::UserDefaultEnc& settings) {
                         // Replaces the score of 40 that the saved game was written with.
                         settings.setStringForKey("key_current_score", c.current);
                         settings.setStringForKey("hs", c.best);
                     });
        auto* scene = harness.scene<SceneGameplay>();
        ASSERT_NE(scene, nullptr);
        LayerGameplayUI* hud = scene->getHud();
        // The board is compared first to prove that the save was restored: a refused save would
        // start a new game at 0, and the score checks would then say nothing about the stored
        // value.
        EXPECT_EQ(text(*scene->getGameLayer()->getTable()->getBoard()->getMatrix()), text(*board));
        EXPECT_EQ(hud->getCurrentScore(), c.shownCurrent);
        EXPECT_EQ(hud->getHighestScore(), c.shownBest);
        ASSERT_NE(hud->getScoreLabel(), nullptr);
        EXPECT_EQ(hud->getScoreLabel()->getString(), std::to_string(c.shownCurrent));
        // A running score above the best leaves the best shown as it was stored.
        EXPECT_EQ(hud->getBestLabel()->getString(), std::to_string(c.shownBest));

        // Ends the game directly, without playing it out, to have the score recorded. The day's
        // statistics must get the limited score, not the stored text.
        scene->eventGameOver(nullptr);
        EXPECT_EQ(engine::Singleton<storage::StatisticData>::getInstance()->todayScore(), c.shownCurrent);
        // Only the third case gets here, with the largest score against a best of 0. In the last
        // case both are equal, which is no new best.
        if (c.shownCurrent > c.shownBest) {
            EXPECT_EQ(harness.setting("hs"), std::to_string(c.shownCurrent));
        }
        // A placement cannot carry the score past the largest one either.
        EXPECT_LE(hud->increaseCurrentScore(1000), LayerGameplayUI::kMaxScore);
    }
}

TEST(StoredGame, ASaveNoGameCouldHaveWrittenStartsANewGame) {
    // Each broken matrix has one defect and is otherwise well formed, so a refusal can be put down
    // to that defect.
    auto offFrame = playedBoard();
    offFrame->set(core::kDefaultBoardLastRow + 2, 3, core::kBoardEmpty); // a position above the board
    auto hole = playedBoard();
    hole->set(core::kDefaultBoardFirstRow + 2, 4, core::kBoardVoid); // a void inside the board
    auto badColour = playedBoard();
    badColour->set(core::kDefaultBoardFirstRow + 1, 5, 9); // no colour makes code 9
    // The column fills the frame from end to end, and no block shape is that tall.
    auto column = core::TableMatrix::createDefaultTableMatrix(core::kFrameRows, core::kFrameColumns);
    for (int row = 0; row < core::kFrameRows; ++row)
        column->set(row, 0, core::kCellColor2); // a 19-cell column
    // The shape stays a proper 2 × 2 square; only one cell's colour differs from the other three.
    auto twoColours = shape(core::kBlockSquare2);
    twoColours->set(1, 1, core::kCellColor5);
    // Placed at column 6, the square needs columns 6 to 8, but the frame ends at column 7, so its
    // last column is cut off.
    const auto clipped = shape(core::kBlockSquare3, 4, 6); // a 3 × 2 piece of the 3 × 3 square
    const auto wrongColour = shape(core::kBlockSingle, 0, 0, static_cast<core::CellColorType>(7));
    const auto board = playedBoard();
    const auto single = shape(core::kBlockSingle);
    // Restored saves may hold a block anywhere in the frame, as long as its shape is whole.
    const auto moved = shape(core::kBlockSkewVertical, 7, 5); // a shape away from the corner
    const auto bar = shape(core::kBlockVertical4);

    // The pointers are borrowed from the matrices above, which live until the test ends.
    struct Case {
        const char* what;
        const core::TableMatrix* board;
        std::array<const core::TableMatrix*, 3> blocks;
        bool restored;
    };
    // The two restored rows guard against a check that refuses everything. In the row of the
    // 19-cell column the board and the first block are valid: one bad block is enough to drop the
    // whole save.
    const Case cases[] = {
        {"a played game", board.get(), {single.get(), moved.get(), nullptr}, true},
        {"a block away from the corner", board.get(), {nullptr, nullptr, moved.get()}, true},
        {"a position outside the board", offFrame.get(), {single.get(), nullptr, nullptr}, false},
        {"a void inside the board", hole.get(), {single.get(), nullptr, nullptr}, false},
        {"a board code of no colour", badColour.get(), {single.get(), nullptr, nullptr}, false},
        {"a 19-cell column", board.get(), {bar.get(), column.get(), nullptr}, false},
        {"a block of two colours", board.get(), {twoColours.get(), nullptr, nullptr}, false},
        {"a clipped square", board.get(), {nullptr, clipped.get(), nullptr}, false},
        {"a block code of no colour", board.get(), {wrongColour.get(), nullptr, nullptr}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qbp_test::GameHarness harness;
        bootWithSave(harness, *c.board, c.blocks);
        auto* scene = harness.scene<SceneGameplay>();
        ASSERT_NE(scene, nullptr);
        TableCom* table = scene->getGameLayer()->getTable();
        if (c.restored) {
            EXPECT_EQ(text(*table->getBoard()->getMatrix()), text(*c.board));
            EXPECT_EQ(scene->getHud()->getCurrentScore(), 40);
            for (std::size_t slot = 0; slot < 3; ++slot) {
                BlockCom* block = table->getBlocks()[slot];
                // A slot is ready to release exactly when the save had no block for it.
                EXPECT_EQ(block->getIsReadyToRelease(), c.blocks[slot] == nullptr) << slot;
                if (c.blocks[slot] != nullptr) {
                    EXPECT_EQ(text(*block->getMatrix()), text(*c.blocks[slot]));
                }
            }
        } else {
            // Nothing of a refused save may be kept, not even its valid parts: the board is empty
            // again and the score of 40 is gone.
            EXPECT_TRUE(table->getBoard()->isVoidBoard());
            EXPECT_EQ(text(*table->getBoard()->getMatrix()), text(*core::createBoardMatrixForDefaultBoard()));
            EXPECT_EQ(scene->getHud()->getCurrentScore(), 0);
            // The stored score is reset too, not just the one on screen.
            EXPECT_EQ(harness.setting("key_current_score"), "0");
            // A new game deals a block into every slot, whereas the refused saves had left at
            // least one empty.
            for (BlockCom* block : table->getBlocks()) {
                EXPECT_FALSE(block->getIsReadyToRelease());
                EXPECT_TRUE(BlockCom::isValidBlockMatrix(*block->getMatrix()));
            }
        }
    }
}

TEST(StoredGame, EveryShapeInEveryColourAndPlaceIsAValidBlock) {
    EXPECT_TRUE(BlockCom::isValidBlockMatrix(
        *core::TableMatrix::createDefaultTableMatrix(core::kFrameRows, core::kFrameColumns))); // empty slot
    for (int type = core::kFirstBlockType; type <= core::kLastBlockType; ++type) {
        const auto kind = static_cast<core::BlockDefaulType>(type);
        for (int colour = core::kFirstCellColor; colour <= core::kLastCellColor; ++colour) {
            // Tries every place in the frame of 19 rows and 8 columns. A single cell is whole in
            // all 152 of them, a 3 × 3 square in 17 × 6 = 102.
            for (int row = 0; row < core::kFrameRows; ++row) {
                for (int col = 0; col < core::kFrameColumns; ++col) {
                    const auto block = shape(kind, row, col, static_cast<core::CellColorType>(colour));
                    // Clipped at the frame's edge it is another shape or none; whole it must pass.
                    if (core::countBlockCells(*block) != core::shapeCellCount(kind)) continue;
                    EXPECT_TRUE(BlockCom::isValidBlockMatrix(*block))
                        << type << " colour " << colour << " at " << row << "," << col;
                }
            }
        }
    }
    // The starting board, without one coloured cell, has to pass its own check as well.
    EXPECT_TRUE(BoardCom::isValidBoardMatrix(*core::createBoardMatrixForDefaultBoard()));
}

} // namespace
