// The classic game through the player's touch path: drops, scores, refusals, the deal's out-of-moves
// start, the greying before game over, and the snapshot that survives closing the program.
#include "BoardFixture.h"

#include "board/DraggableCom.h"

#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include <cmath>

namespace boardtest {
namespace {

constexpr const char* kClearSound = "sound/filled_row.mp3";
constexpr const char* kPlaceSound = "sound/tile_place2.mp3";
constexpr const char* kReturnSound = "sound/tile_wind.mp3";
constexpr const char* kTouchSound = "sound/tile_pop.mp3";

// Every position of the board but one in each row is filled, so that no line is full and no block of
// two or more cells fits: the holes of neighbouring rows never touch.
const std::vector<std::string> kNoRoomArt = {
    "1111111.", "11111.11", "111.1111", "1.111111", "111111.1", "1111.111", "11.11111", ".1111111",
};

using LayerGameplayTest = BoardFixture;

// One full line is worth 10 and each placed cell 1, so the pair scores 10 + 2 = 12.
TEST_F(LayerGameplayTest, DropThatCompletesOneRowScoresTenPlusCellsAndClearsTheRow) {
    // Row 6 holds six cells; a horizontal pair into columns 6 and 7 completes it.
    saveGame(
        {"........", "........", "........", "........", "........", "........", "........", "111111.."},
        {blockText(core::kBlockHorizontal2), blockText(core::kBlockSquare2), blockText(core::kBlockSingle)});
    boot();
    // Strong references keep the six nodes alive after the board has dropped them, so that their
    // flight and their missing parent can still be checked.
    std::vector<engine::RefPtr<engine::Node>> rowCells;
    for (int col = 0; col < 6; ++col)
        rowCells.emplace_back(board()->getCellAt(6, col)->getOwner());
    // The arguments are slot, column, row, whereas existCellAt() and calculateNodePosition() take
    // the row first. The art's last string is row 6 and its first is row 13.
    drop(0, 6, 6);

    ASSERT_EQ(m_scores, std::vector<int>{12});
    ASSERT_EQ(m_scoresV2.size(), 1u);
    EXPECT_EQ(m_scoresV2[0].lines, 10);
    EXPECT_EQ(m_scoresV2[0].cells, 2);
    // The praise point is the middle of one of the two placed cells that the clear took away.
    const float x = m_scoresV2[0].where.x;
    // All of row 6 shares one y, so any column serves for this check; x can be that of either
    // placed cell.
    EXPECT_FLOAT_EQ(m_scoresV2[0].where.y, table()->calculateNodePosition(6, 0).y);
    EXPECT_TRUE(x == table()->calculateNodePosition(6, 6).x || x == table()->calculateNodePosition(6, 7).x);
    EXPECT_EQ(playedCount(kClearSound), 1);
    EXPECT_EQ(playedCount(kPlaceSound), 1);
    // The board keeps both cell objects and a matrix of values, and a clear has to empty the two
    // together.
    for (int col = 0; col < 8; ++col) {
        EXPECT_FALSE(board()->existCellAt(6, col)) << col;
        EXPECT_EQ(board()->getMatrix()->at(6, col), core::kBoardEmpty) << col;
    }
    EXPECT_TRUE(block(0)->getIsReadyToRelease());
    // The cleared cells jump away above everything, spinning the way they travel, and are gone
    // after their flight.
    std::vector<engine::Vec2> start;
    for (const auto& node : rowCells) {
        EXPECT_EQ(node->getLocalZOrder(), 15);
        start.push_back(node->getPosition());
    }
    advance(0.25f);
    for (std::size_t i = 0; i < rowCells.size(); ++i) {
        const float travelled = rowCells[i]->getPosition().x - start[i].x;
        EXPECT_GT(rowCells[i]->getPosition().y, start[i].y) << i;
        EXPECT_GT(std::fabs(rowCells[i]->getRotation()), 40.0f) << i;
        // The sign of the turn must match the sign of the sideways travel, whichever way a cell
        // was thrown.
        EXPECT_EQ(travelled > 0, rowCells[i]->getRotation() > 0) << i;
    }
    // Counted in mid-flight, while the six old cells and the two placed ones are still children of
    // the board node; a second later exactly those eight must be gone.
    const std::size_t before = board()->getOwner()->getChildrenCount();
    advance(1.0f);
    EXPECT_EQ(board()->getOwner()->getChildrenCount(), before - 8);
    for (const auto& node : rowCells)
        EXPECT_EQ(node->getParent(), nullptr);
}

// Six lines at 10 each and nine cells give 60 + 9 = 69. The cell where a row and a column cross
// counts for both lines.
TEST_F(LayerGameplayTest, ThreeByThreeBlockCompletingThreeRowsAndThreeColumnsScoresSixtyNine) {
    // Rows 6 to 8 are full but for columns 0 to 2, columns 0 to 2 full but for rows 6 to 8.
    const std::string edge = "111.....";
    // Empty strings leave slots 1 and 2 without a block, which makes the 3 by 3 block the last of
    // its hand.
    saveGame({edge, edge, edge, edge, edge, "...11111", "...11111", "...11111"},
             {blockText(core::kBlockSquare3), "", ""});
    boot();
    std::vector<bool> allPlacedEmpty;
    // The handler notes the flag and then hands it on to the layer, so that the deal of the next
    // hand still takes place within the drop.
    table()->setOnAllBlocksInBoard([&](bool empty) {
        allPlacedEmpty.push_back(empty);
        m_layer->onPutedAllBlocksInTable(empty);
    });
    int outOfMoves = 0;
    table()->setOnOutOfMove([&] { ++outOfMoves; });
    drop(0, 0, 6);

    EXPECT_EQ(m_scores, std::vector<int>{69});
    ASSERT_EQ(m_scoresV2.size(), 1u);
    EXPECT_EQ(m_scoresV2[0].lines, 60);
    EXPECT_EQ(m_scoresV2[0].cells, 9);
    EXPECT_EQ(playedCount(kClearSound), 1);
    EXPECT_TRUE(board()->isVoidBoard());
    // The last block of the hand reports the empty board and a fresh hand is dealt.
    EXPECT_EQ(allPlacedEmpty, std::vector<bool>{true});
    EXPECT_EQ(outOfMoves, 0);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_FALSE(block(slot)->getIsReadyToRelease()) << slot;
}

// The square's lower left cell would land on column 0 of row 6, which is taken, so the whole drop
// has to be refused even though its other three positions are free.
TEST_F(LayerGameplayTest, RefusedDropScoresNothingAndFliesTheBlockBackToItsSlot) {
    saveGame({"........", "........", "........", "........", "........", "........", "........", "1......."},
             {blockText(core::kBlockSquare2), blockText(core::kBlockSingle), ""});
    boot();
    // This is a copy of the matrix, not a reference to it, so the comparison after the drop really
    // is with the earlier state.
    const auto boardBefore = *board()->getMatrix();
    const engine::Vec2 home = block(0)->getStartPosOwner();
    // Onto the filled corner cell: refused.
    drop(0, 0, 6);

    EXPECT_TRUE(m_scores.empty());
    EXPECT_TRUE(m_scoresV2.empty());
    EXPECT_EQ(*board()->getMatrix(), boardBefore);
    EXPECT_EQ(playedCount(kReturnSound), 1);
    EXPECT_EQ(playedCount(kPlaceSound), 0);
    EXPECT_FALSE(block(0)->getIsReadyToRelease());
    EXPECT_FLOAT_EQ(block(0)->getRenderer()->getScale(), TableCom::kHolderScale);
    EXPECT_EQ(m_touchBegan, 1);
    EXPECT_EQ(m_touchEnded, 1);

    // Still flying home: a touch does not take it.
    touchDown(2, m_layer->slotCentre(0));
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
    touchUp(2, m_layer->slotCentre(0));
    advance(0.2f);
    // The match is exact, not approximate: the flight has to end on the stored start position, and
    // only then does the next touch pick the block up.
    EXPECT_EQ(block(0)->getOwner()->getPosition(), home);
    touchDown(3, m_layer->slotCentre(0));
    EXPECT_EQ(table()->getDraggedNode(), block(0)->getOwner());
}

// One drag at a time: the second finger neither takes its block nor plays the touch sound, and
// lifting it must not end the first finger's drag.
TEST_F(LayerGameplayTest, SecondFingerIsDeclinedWhileABlockIsDragged) {
    saveGame({}, {blockText(core::kBlockSquare2), blockText(core::kBlockSingle),
                  blockText(core::kBlockVertical2)});
    boot();
    pickUpAndMove(0, 2, 8, 1);
    touchDown(2, m_layer->slotCentre(1));
    advance(0.1f);

    EXPECT_EQ(table()->getDraggedNode(), block(0)->getOwner());
    auto* second = block(1)->getOwner()->getComponent<DraggableCom>(DraggableCom::kComponentName);
    EXPECT_FALSE(second->getIsDraging());
    EXPECT_EQ(block(1)->getOwner()->getPosition(), block(1)->getStartPosOwner());
    EXPECT_EQ(playedCount(kTouchSound), 1);
    touchUp(2, m_layer->slotCentre(1));
    EXPECT_EQ(table()->getDraggedNode(), block(0)->getOwner());
}

// The saved single cell fits any hole, so the boot itself does not run out of moves; the hand
// dealt afterwards is what has no room.
TEST_F(LayerGameplayTest, DealWithoutRoomDimsAllKeepsTouchesOffMarksTheSaveAndEndsASecondLater) {
    saveGame(kNoRoomArt, {blockText(core::kBlockSingle), "", ""});
    boot();
    LayerGameplay::BlockMatrices hand;
    hand.push_back(core::createTableMatrixForBlock(core::kBlockSquare2, core::kCellColor2, 0, 0, -1));
    hand.push_back(core::createTableMatrixForBlock(core::kBlockHorizontal5, core::kCellColor4, 0, 0, -1));
    hand.push_back(core::createTableMatrixForBlock(core::kBlockVertical2, core::kCellColor6, 0, 0, -1));
    m_layer->push3BlockToTable(std::move(hand));

    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(block(slot)->getRenderer()->getOpacity(), 100) << slot;
        EXPECT_FALSE(
            block(slot)->getOwner()->getComponent<DraggableCom>(DraggableCom::kComponentName)->isEnabled());
    }
    // The mark is stored at the deal, before the second has passed, so closing the program during
    // the wait still leaves a finished game in the save.
    EXPECT_TRUE(settings().getBoolForKey("key_finish_classic_game", false));
    touchDown(1, m_layer->slotCentre(1));
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
    touchUp(1, m_layer->slotCentre(1));

    // The two checks at 0.95 and 1.05 seconds bracket the one-second wait. Once the greying
    // starts, the dispatcher takes no input at all.
    advance(0.95f);
    EXPECT_FALSE(m_layer->isGraying());
    advance(0.1f);
    EXPECT_TRUE(m_layer->isGraying());
    EXPECT_FALSE(dispatcher().isEnabled());
}

// One block that fits is enough to keep the game going: the others are dimmed to opacity 100, but
// unlike in a hand without room their draggables stay enabled.
TEST_F(LayerGameplayTest, DealWithAnEmptyMiddleSlotAndOneFittingBlockKeepsTheHolderTouchable) {
    saveGame(kNoRoomArt, {blockText(core::kBlockSingle), "", ""});
    boot();
    LayerGameplay::BlockMatrices hand;
    hand.push_back(core::createTableMatrixForBlock(core::kBlockSquare3, core::kCellColor2, 0, 0, -1));
    // A null matrix stands for an empty slot, which then counts as already placed and has no cells
    // to draw.
    hand.push_back(nullptr);
    hand.push_back(core::createTableMatrixForBlock(core::kBlockSingle, core::kCellColor5, 0, 0, -1));
    m_layer->push3BlockToTable(std::move(hand));

    EXPECT_EQ(block(0)->getBlockScore(), 9);
    EXPECT_TRUE(block(1)->getIsReadyToRelease());
    EXPECT_EQ(block(1)->getRenderer()->getChildrenCount(), 0u);
    EXPECT_EQ(block(2)->getBlockScore(), 1);
    EXPECT_EQ(block(0)->getRenderer()->getOpacity(), 100);
    EXPECT_EQ(block(1)->getRenderer()->getOpacity(), 100);
    EXPECT_EQ(block(2)->getRenderer()->getOpacity(), 255);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(
            block(slot)->getOwner()->getComponent<DraggableCom>(DraggableCom::kComponentName)->isEnabled());
    EXPECT_FALSE(settings().getBoolForKey("key_finish_classic_game", false));
    EXPECT_EQ(settings().getStringForKey("key_board_block_1", "none"), "none"); // stored empty
    EXPECT_EQ(settings().getStringForKey("key_board_block_2", ""),
              blockText(core::kBlockSingle, core::kCellColor5));

    // The empty slot never picks up; the dimmed block picks up and is refused where it cannot go.
    touchDown(1, m_layer->slotCentre(1));
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
    touchUp(1, m_layer->slotCentre(1));
    drop(0, 0, 6);
    EXPECT_TRUE(m_scores.empty());
    EXPECT_EQ(playedCount(kReturnSound), 1);
    advance(2.0f);
    EXPECT_FALSE(m_layer->isGraying());
}

// The square covers columns 3 and 4 of rows 9 and 10 and completes no line, so its four cells and
// the one in row 6 remain and the report is false.
TEST_F(LayerGameplayTest, LastBlockOfTheHandThatLeavesCellsReportsABoardNotEmptyAndDealsAgain) {
    saveGame({"........", "........", "........", "........", "........", "........", "........", "4......."},
             {"", blockText(core::kBlockSquare2), ""});
    boot();
    std::vector<bool> reported;
    table()->setOnAllBlocksInBoard([&](bool empty) {
        reported.push_back(empty);
        m_layer->onPutedAllBlocksInTable(empty);
    });
    drop(1, 3, 9);
    EXPECT_EQ(reported, std::vector<bool>{false});
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_FALSE(block(slot)->getIsReadyToRelease()) << slot;
    // This slot was saved empty, so text under its key shows that the new hand has gone into the
    // save as well.
    EXPECT_NE(settings().getStringForKey("key_board_block_0", ""), "");
}

// The single cell comes first because it is the one block sure to fit a board whose only gaps are
// separate holes.
TEST_F(LayerGameplayTest, ContinueAfterTheVideoDealsASingleCellFirstAndMarksTheContinueUsed) {
    saveGame(kNoRoomArt, {blockText(core::kBlockSingle), "", ""});
    boot();
    LayerGameplay::BlockMatrices dead;
    dead.push_back(core::createTableMatrixForBlock(core::kBlockSquare2, core::kCellColor2, 0, 0, -1));
    dead.push_back(core::createTableMatrixForBlock(core::kBlockVertical2, core::kCellColor4, 0, 0, -1));
    m_layer->push3BlockToTable(std::move(dead));
    ASSERT_TRUE(settings().getBoolForKey("key_finish_classic_game", false));
    // Half a second is less than the one-second wait, so the dead hand's call-back is still
    // pending when the game is continued.
    advance(0.5f);
    m_layer->continueAfterVideo();

    // Each default is the opposite of the expected value, so a key that was not written fails the
    // check instead of passing by its default.
    EXPECT_TRUE(settings().getBoolForKey("isWVD", false));
    EXPECT_FALSE(settings().getBoolForKey("key_finish_classic_game", true));
    EXPECT_EQ(block(0)->getBlockScore(), 1);
    EXPECT_TRUE(table()->checkBlockCanPlaceInBoard(block(0), false));
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(block(slot)->getIsReadyToRelease()) << slot;
        EXPECT_TRUE(
            block(slot)->getOwner()->getComponent<DraggableCom>(DraggableCom::kComponentName)->isEnabled());
    }
    // The out-of-moves call-back of the dead hand went with it: nothing ends the game.
    advance(2.0f);
    EXPECT_FALSE(m_layer->isGraying());
    EXPECT_EQ(m_loses, 0);
    drop(0, 7, 13);
    EXPECT_EQ(m_scores.size(), 1u);
}

// The single cell into the last hole of the top row completes that row and the last column: the
// upright pair then fits in the freed column and shows again, the square still fits nowhere, and
// the game goes on.
TEST_F(LayerGameplayTest, DropThatClearsLinesShowsTheBlocksThatFitAgainAndTheGameGoesOn) {
    // The cell at column 7 of row 13 fills the only gap in both its row and its column, which
    // gives 2 × 10 + 1 = 21. The square needs two free neighbouring columns, and clearing column 7
    // frees just one.
    saveGame(kNoRoomArt, {blockText(core::kBlockSingle), blockText(core::kBlockSquare2),
                          blockText(core::kBlockVertical2)});
    boot();
    EXPECT_EQ(block(1)->getRenderer()->getOpacity(), 100);
    EXPECT_EQ(block(2)->getRenderer()->getOpacity(), 100);
    drop(0, 7, 13);
    ASSERT_EQ(m_scores, std::vector<int>{21});
    EXPECT_EQ(block(1)->getRenderer()->getOpacity(), 100);
    EXPECT_EQ(block(2)->getRenderer()->getOpacity(), 255);
    EXPECT_FALSE(settings().getBoolForKey("key_finish_classic_game", true));
    advance(2.0f);
    EXPECT_FALSE(m_layer->isGraying());
    // The pair goes into rows 6 and 7 of the freed column. Those rows still have their holes at
    // columns 0 and 2, so no line is completed and only the two cells score.
    drop(2, 7, 6);
    EXPECT_EQ(m_scores, (std::vector<int>{21, 2}));
}

TEST_F(LayerGameplayTest, GreyingBlocksInputForOneAndAHalfSecondsThenEndsTheGame) {
    // Placing the single cell into the second hole of the top row completes nothing and leaves two
    // blocks that fit nowhere.
    std::vector<std::string> art = kNoRoomArt;
    // The top row now has holes at columns 1 and 7. Filling column 1 leaves the other hole open,
    // and column 1 keeps its hole in row 10, so neither line is completed.
    art[0] = "1.11111.";
    saveGame(art, {blockText(core::kBlockSingle), blockText(core::kBlockSquare2),
                   blockText(core::kBlockVertical2)});
    boot();
    drop(0, 1, 13);
    ASSERT_EQ(m_scores, std::vector<int>{1});
    EXPECT_TRUE(settings().getBoolForKey("key_finish_classic_game", false));
    EXPECT_TRUE(m_layer->isGraying());
    EXPECT_FALSE(dispatcher().isEnabled());

    // The two advances add up to 1.55 seconds, just past the end of the greying: at 0.7 a touch is
    // ignored and no loss is reported, and after the rest there is one loss and input is back.
    advance(0.7f);
    touchDown(5, m_layer->slotCentre(1));
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
    EXPECT_EQ(m_loses, 0);
    advance(0.85f);
    EXPECT_EQ(m_loses, 1);
    EXPECT_TRUE(dispatcher().isEnabled());
    EXPECT_FALSE(m_layer->isGraying());
    for (const auto& [key, cell] : board()->getCellMap()) {
        // The cell map can hold entries without a cell, so they are passed over.
        if (cell) {
            EXPECT_TRUE(cell->isGray() && cell->getSprite()->isGrayscale()) << key.first << "," << key.second;
        }
    }
    // The loss must be reported once, however long the lost board stays on screen.
    advance(3.0f);
    EXPECT_EQ(m_loses, 1);
}

// The saved score of 40 grows by 4 cells and 1 cell to 45, as neither drop completes a line.
TEST_F(LayerGameplayTest, TwoOfThreeBlocksPlacedSurviveClosingTheProgram) {
    saveGame({},
             {blockText(core::kBlockSquare2, core::kCellColor2),
              blockText(core::kBlockSingle, core::kCellColor5),
              blockText(core::kBlockVertical3, core::kCellColor6)},
             40);
    boot();
    drop(0, 0, 6);
    drop(1, 7, 13);
    // Taken as text before the shutdown, because the board and block objects do not outlive it.
    const std::string boardText = text(*board()->getMatrix());
    const std::string thirdText = text(*block(2)->getMatrix());
    EXPECT_EQ(settings().getStringForKey("key_current_score", ""), "45");

    shutDown();
    boot();

    EXPECT_EQ(text(*board()->getMatrix()), boardText);
    EXPECT_TRUE(board()->existCellAt(6, 0));
    EXPECT_TRUE(board()->existCellAt(7, 1));
    EXPECT_TRUE(board()->existCellAt(13, 7));
    EXPECT_TRUE(block(0)->getIsReadyToRelease());
    EXPECT_TRUE(block(1)->getIsReadyToRelease());
    EXPECT_FALSE(block(2)->getIsReadyToRelease());
    // The remaining block must come back in slot 2 with its own id and not move up into a slot
    // that was emptied.
    EXPECT_EQ(block(2)->getId(), 2);
    EXPECT_EQ(text(*block(2)->getMatrix()), thirdText);
    EXPECT_EQ(block(2)->getStartPosOwner() + block(2)->getRenderer()->getPosition(), m_layer->slotCentre(2));
    EXPECT_EQ(settings().getStringForKey("key_current_score", ""), "45");
    EXPECT_FALSE(settings().getBoolForKey("key_finish_classic_game", true));
}

// The finished mark outweighs everything else in the save: board, score and used continue are all
// reset, and the mark itself is cleared so that the next start can resume the new game.
TEST_F(LayerGameplayTest, FinishedSaveStartsANewGameAtZero) {
    saveGame({"........", "........", "........", "........", "........", "........", "..3.....", "2222...."},
             {blockText(core::kBlockSingle), "", ""}, 380);
    settings().setBoolForKey("key_finish_classic_game", true);
    settings().setBoolForKey("isWVD", true);
    boot();

    EXPECT_TRUE(board()->isVoidBoard());
    EXPECT_EQ(text(*board()->getMatrix()), text(*core::createBoardMatrixForDefaultBoard()));
    EXPECT_EQ(settings().getStringForKey("key_current_score", ""), "0");
    EXPECT_FALSE(settings().getBoolForKey("isWVD", true));
    EXPECT_FALSE(settings().getBoolForKey("key_finish_classic_game", true));
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_FALSE(block(slot)->getIsReadyToRelease()) << slot;
}

TEST_F(LayerGameplayTest, ShowGrowsTheBoardAndRaisesTheHolderHideDoesTheMirrorImage) {
    boot(false);
    engine::Node* boardNode = board()->getOwner();
    engine::Node* holder = table()->getHolderNode();
    ASSERT_EQ(m_layer->getHolderBackgrounds().size(), 1u);
    engine::Node* strip = m_layer->getHolderBackgrounds()[0];
    EXPECT_EQ(strip->getContentSize(), (engine::Size{620, 190}));

    int shown = 0;
    // The start state is set in the call itself, before any time passes. Holder and strip both
    // begin 400 units below their places, the strip at 210 - 400 = -190.
    m_layer->runAnimationShow([&] { ++shown; });
    EXPECT_FLOAT_EQ(boardNode->getScale(), 0.4f);
    EXPECT_EQ(boardNode->getOpacity(), 0);
    EXPECT_EQ(holder->getPosition(), (engine::Vec2{0, -400}));
    EXPECT_EQ(strip->getPosition(), (engine::Vec2{320, -190}));
    advance(0.25f);
    EXPECT_EQ(shown, 0);
    advance(0.2f);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(boardNode->getScale(), 1.0f);
    EXPECT_EQ(boardNode->getOpacity(), 255);
    EXPECT_EQ(holder->getPosition(), engine::Vec2::kZero);
    EXPECT_EQ(strip->getPosition(), (engine::Vec2{320, 210}));

    int hidden = 0;
    // The hide must end on the very values the show starts from, and its call-back, too, comes
    // once, between 0.25 and 0.45 seconds.
    m_layer->runAimationHide([&] { ++hidden; });
    advance(0.25f);
    EXPECT_EQ(hidden, 0);
    advance(0.2f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(boardNode->getScale(), 0.4f);
    EXPECT_EQ(boardNode->getOpacity(), 0);
    EXPECT_EQ(holder->getPosition(), (engine::Vec2{0, -400}));
    EXPECT_EQ(strip->getPosition(), (engine::Vec2{320, -190}));
}

TEST_F(LayerGameplayTest, DealPutsEachBlockInItsSlotAndGrowsItToHolderSize) {
    saveGame({}, {blockText(core::kBlockVertical4), blockText(core::kBlockSquare3),
                  blockText(core::kBlockHorizontal5)});
    boot();
    for (int slot = 0; slot < 3; ++slot) {
        BlockCom* b = block(slot);
        EXPECT_EQ(b->getId(), slot);
        EXPECT_EQ(b->getOwner()->getPosition(), b->getStartPosOwner());
        // The owner's start position and the renderer's offset together give the slot centre, so
        // blocks of quite different shapes are all centred in their slots.
        EXPECT_EQ(b->getStartPosOwner() + b->getRenderer()->getPosition(), m_layer->slotCentre(slot)) << slot;
        EXPECT_FLOAT_EQ(b->getRenderer()->getScale(), TableCom::kHolderScale) << slot;
    }
    // The outer slots lie 205 units to either side of x = 320, the middle of the holder strip, and
    // at the strip's height of 210.
    EXPECT_EQ(m_layer->slotCentre(0), (engine::Vec2{115, 210}));
    EXPECT_EQ(m_layer->slotCentre(2), (engine::Vec2{525, 210}));
}

} // namespace
} // namespace boardtest
