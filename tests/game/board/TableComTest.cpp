// The table controller's handling of a drag: which touches pick a block up, how the block is lifted
// and snapped, the landing preview, and a drag cancelled from the program.
#include "BoardFixture.h"

#include "board/DraggableCom.h"
#include "engine/base/Node.h"

namespace boardtest {
namespace {

using TableComTest = BoardFixture;

TEST_F(TableComTest, PickUpBoxIsThreeCellsWideAndFourHighAroundTheSlotWhateverTheShape) {
    saveGame({}, {blockText(core::kBlockSquare2), blockText(core::kBlockSingle),
                  blockText(core::kBlockHorizontal5)});
    boot();
    struct Case {
        int slot;
        float dx, dy;
        bool picked;
    };
    // These are half extents: 1.5 cells to each side of the slot centre make the box three wide,
    // and 2 cells up and down make it four high.
    const float w = 1.5f * kCell;
    const float h = 2.0f * kCell;
    // The edge itself counts: slot 1 is picked at exactly w, h and at -w, -h, while one unit past
    // a limit misses. Slots 0 and 2 hold a square and a long bar and obey the same limits.
    const Case cases[] = {
        {1, 0, 0, true},       {1, w, h, true},       {1, -w, -h, true},        {1, w + 1, 0, false},
        {1, 0, -h - 1, false}, {0, -w - 1, h, false}, {2, w - 1, -h + 1, true}, {2, w + 1, 0, false},
    };
    int id = 10;
    for (const Case& c : cases) {
        const engine::Vec2 at = m_layer->slotCentre(c.slot) + engine::Vec2{c.dx, c.dy};
        touchDown(++id, at);
        // The comparison is with this slot's own block, so a false row says only that this block
        // is not the one held.
        EXPECT_EQ(table()->getDraggedNode() == block(c.slot)->getOwner(), c.picked)
            << "slot " << c.slot << " at " << c.dx << "," << c.dy;
        // The hold has to end before the next row, which needs a touch that starts with nothing in
        // hand.
        touchCancel(id);
        advance(0.3f);
        EXPECT_EQ(table()->getDraggedNode(), nullptr);
    }
}

TEST_F(TableComTest, PickedBlockGrowsToFullSizeThreeCellsAboveTheFinger) {
    saveGame({}, {blockText(core::kBlockSquare3), "", ""});
    boot();
    // The touch lands 10 right of the slot centre and 20 below it, so the checks can tell a block
    // centred on the finger from one that keeps the offset at which it was grabbed.
    const engine::Vec2 finger = m_layer->slotCentre(0) + engine::Vec2{10, -20};
    touchDown(1, finger);
    advance(0.1f);
    engine::Node* node = block(0)->getOwner();
    // The renderer sits inside the node, so the middle of the shape is the sum of both positions.
    const engine::Vec2 renderer = block(0)->getRenderer()->getPosition();
    EXPECT_FLOAT_EQ(block(0)->getRenderer()->getScale(), 1.0f);
    EXPECT_EQ(node->getLocalZOrder(), 2);
    // The middle of the shape is three cells above the finger.
    EXPECT_NEAR(node->getPosition().x + renderer.x, finger.x, 1e-3f);
    EXPECT_NEAR(node->getPosition().y + renderer.y, finger.y + 3 * kCell, 1e-3f);
    EXPECT_EQ(m_touchBegan, 1);
    // The finger carries it from there.
    touchMove(1, finger + engine::Vec2{30, 40});
    EXPECT_NEAR(node->getPosition().y + renderer.y, finger.y + 40 + 3 * kCell, 1e-3f);
}

TEST_F(TableComTest, OffsetIsTheNodePositionInWholeCellsWithHalvesAwayFromZero) {
    saveGame({}, {blockText(core::kBlockSingle), "", ""});
    boot();
    struct Case {
        float x, y;
        int dx, dy;
    };
    // The cases fit a cell of 72, whose half is 36. So 35.9 stays at 0 and 36 gives 1; 107.9 is
    // just under 1.5 cells and gives 1; 180 is 2.5 cells and gives 3. The sign matters at -180:
    // rounding halves upwards would give -2, not the -3 expected here.
    for (const Case& c : {Case{35.9f, 0, 0, 0}, Case{36, 36, 1, 1}, Case{-36, -35.9f, -1, 0},
                          Case{107.9f, 180, 1, 3}, Case{-180, 432, -3, 6}}) {
        EXPECT_EQ(table()->snapOffset(engine::Vec2{c.x, c.y}), (core::GridPoint{c.dx, c.dy}))
            << c.x << "," << c.y;
    }
}

TEST_F(TableComTest, PreviewShowsTheLandingShadowAndTheLineToClearOncePerSnappedCell) {
    saveGame({"........", "........", "........", "........", "........", "........", "........", "111111.."},
             {blockText(core::kBlockHorizontal2, core::kCellColor4), "", ""});
    boot();
    const engine::Vec2 finger = pickUpAndMove(0, 6, 6);
    BlockCom* held = block(0);
    ASSERT_TRUE(held->getShadow()->isVisible());
    const engine::Vec2 landing = held->getShadow()->getPosition();
    EXPECT_NEAR(landing.x,
                held->calculateNodePosition(held->getCenterRow() + 6, held->getCenterColumn() + 6).x, 1e-3f);
    // The row already has six cells filled and the held block brings two, 6 + 2 = 8, so the six on
    // the board take the preview colour before anything is dropped.
    for (int col = 0; col < 6; ++col)
        EXPECT_TRUE(board()->getCellAt(6, col)->getIsWrongSpr()) << col;

    // A movement inside the same snapped cell changes nothing, not even a shadow hidden meanwhile.
    held->hideShadow();
    // The shadow was hidden by hand as a marker: a preview worked out again would show it, so its
    // staying hidden proves that the move was skipped.
    touchMove(1, finger + engine::Vec2{10, -10});
    EXPECT_FALSE(held->getShadow()->isVisible());
    // One row up no line would be full: the preview colours go, the shadow follows.
    touchMove(1, finger + engine::Vec2{10, kCell});
    EXPECT_TRUE(held->getShadow()->isVisible());
    for (int col = 0; col < 6; ++col)
        EXPECT_FALSE(board()->getCellAt(6, col)->getIsWrongSpr()) << col;
    // Over a filled position there is no landing place at all.
    touchMove(1, finger + engine::Vec2{-3 * kCell, 0});
    // Three cells to the left the pair would cover columns 3 and 4 instead of 6 and 7, and both
    // are filled.
    EXPECT_FALSE(held->getShadow()->isVisible());
}

TEST_F(TableComTest, WithoutThePreviewEffectNothingIsShownAndDropsScoreTheSame) {
    saveGame({"........", "........", "........", "........", "........", "........", "........", "111111.."},
             {blockText(core::kBlockHorizontal2), blockText(core::kBlockSingle), ""});
    settings().setBoolForKey("is_show_new_eff", false);
    boot();
    EXPECT_FALSE(table()->getIsShowNewEffect());
    const engine::Vec2 finger = pickUpAndMove(0, 6, 6);
    EXPECT_FALSE(block(0)->getShadow()->isVisible());
    for (int col = 0; col < 6; ++col)
        EXPECT_FALSE(board()->getCellAt(6, col)->getIsWrongSpr()) << col;
    touchUp(1, finger);
    EXPECT_EQ(m_scores, std::vector<int>{12});
}

TEST_F(TableComTest, CancellingADragFromTheProgramSendsTheBlockHomeAndTheLaterLiftDoesNothing) {
    saveGame({}, {blockText(core::kBlockSquare2), blockText(core::kBlockSingle), ""});
    boot();
    table()->cancelDragBlock(); // nothing held: nothing happens
    EXPECT_EQ(m_touchEnded, 0);
    EXPECT_EQ(playedTotal(), 0u);

    const engine::Vec2 finger = pickUpAndMove(0, 2, 8);
    table()->cancelDragBlock();
    // No time has passed since the cancel, so the drag, its end notice, the sound and the holder
    // scale are all settled within the call. Only the way home takes time.
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
    EXPECT_EQ(m_touchEnded, 1);
    EXPECT_EQ(playedCount("sound/tile_wind.mp3"), 1);
    EXPECT_FLOAT_EQ(block(0)->getRenderer()->getScale(), TableCom::kHolderScale);
    // The finger is still down when the program cancels, so its lift arrives afterwards. It must
    // neither drop the block nor report a second end.
    touchUp(1, finger);
    advance(0.2f);
    EXPECT_TRUE(m_scores.empty());
    EXPECT_EQ(m_touchEnded, 1);
    EXPECT_EQ(block(0)->getOwner()->getPosition(), block(0)->getStartPosOwner());
}

} // namespace
} // namespace boardtest
