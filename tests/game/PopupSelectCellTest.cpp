// The block style popup over a running game: what a fresh install shows, and choosing a style.
#include "progress/PopupSelectCell.h"
#include "app/ButtonScaleChild.h"
#include "app/Util.h"
#include "board/BlockCom.h"
#include "board/BoardCom.h"
#include "board/CellCom.h"
#include "board/LayerGameplay.h"
#include "board/TableCom.h"
#include "core/BlockShapes.h"
#include "core/TableMatrix.h"
#include "engine/base/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ScrollView.h"
#include "gameplay/SceneGameplay.h"
#include "storage/GameManager.h"
#include "storage/SettingsCatalogue.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

// Taps through the block style popup in a booted game and checks what a choice changes: the check
// mark, the stored setting, the preview and the cells on the table. Pictures are compared by
// address: the expected SpriteFrame is looked up in the shared cache by style number, the shown
// one is read from a cell's sprite. The fixture's tests create the popup and add it to the running
// scene, while the last test gets it from Util over a saved game. The boot comes before a style is
// unlocked or a popup is made.
struct CellComFrames {
    static const engine::SpriteFrame* of(int style) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(CellCom::frameNameFor(style));
    }
};

class PopupSelectCellTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.boot()); }
    // Returns null after a recorded failure instead of using ASSERT, which needs a void function,
    // so callers must check the result. The 0.6 s let the show animation end before a test taps or
    // reads positions.
    PopupSelectCell* showPopup() {
        PopupSelectCell* popup = PopupSelectCell::create();
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return nullptr;
        game.runningScene()->addChild(popup, 100);
        popup->prepareAndShow();
        game.advance(0.6);
        return popup;
    }
    // The frame the preview's cell shows.
    static const engine::SpriteFrame* previewFrame(const PopupSelectCell& popup) {
        const CellCom* cell = findCell(popup.getPreview());
        return cell != nullptr && cell->getSprite() != nullptr ? cell->getSprite()->getSpriteFrame()
                                                               : nullptr;
    }
    // Searches depth first, the node itself before its children, and stops at the first cell. A
    // cell is a component attached to a node, so the walk asks for it by name at the nodes it
    // visits.
    static const CellCom* findCell(const engine::Node* node) {
        if (node == nullptr) return nullptr;
        if (auto* cell = dynamic_cast<const CellCom*>(node->getComponent(CellCom::kComponentName)))
            return cell;
        for (const engine::Node* child : node->getChildren())
            if (const CellCom* cell = findCell(child)) return cell;
        return nullptr;
    }
    static const engine::SpriteFrame* frameOf(int style) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(CellCom::frameNameFor(style));
    }

    qbp_test::GameHarness game;
};

TEST_F(PopupSelectCellTest, AFreshInstallOffersStyleOneCheckedAndFiveLocked) {
    PopupSelectCell* popup = showPopup();
    ASSERT_NE(popup, nullptr);
    for (int style = 1; style <= 6; ++style) {
        engine::Node* entry = popup->getStyleEntry(static_cast<core::CellColorType>(style));
        ASSERT_NE(entry, nullptr) << style;
        // A style that can be chosen has a ButtonScaleChild as its entry, a locked one some other
        // node. Both sides are true for style 1 and false for 2 to 6.
        EXPECT_EQ(dynamic_cast<ButtonScaleChild*>(entry) != nullptr, style == 1) << style;
    }
    ASSERT_NE(popup->getCheckMark(), nullptr);
    EXPECT_EQ(popup->getCheckMark()->getPosition(),
              popup->getStyleEntry(core::kCellColor1)->getPosition() + PopupSelectCell::kCheckOffset);
    EXPECT_EQ(previewFrame(*popup), frameOf(1));
}

TEST_F(PopupSelectCellTest, ChoosingStyleThreeMovesTheCheckAndMakesItTheStyleInUse) {
    // Unlocked before the popup is made, so that entry 3 comes up as a button; the cast below
    // confirms it before the tap.
    storage::GameManager::getInstance()->unlockCell(core::kCellColor3);
    PopupSelectCell* popup = showPopup();
    ASSERT_NE(popup, nullptr);
    core::CellColorType told = core::kCellColorNone;
    popup->setOnCellSelected([&told](core::CellColorType style) { told = style; });
    engine::Node* third = popup->getStyleEntry(core::kCellColor3);
    ASSERT_NE(dynamic_cast<ButtonScaleChild*>(third), nullptr);
    const std::size_t clicks = game.audio().countPlays("sound/tile_style_click.mp3");

    game.tapNode(third);
    EXPECT_EQ(popup->getCheckMark()->getPosition(), third->getPosition() + PopupSelectCell::kCheckOffset);
    EXPECT_EQ(storage::GameManager::getInstance()->getCellSelected(), core::kCellColor3);
    EXPECT_EQ(game.setting(std::string(storage::settings::kSelectedStyle.name)), "3");
    EXPECT_EQ(previewFrame(*popup), frameOf(3));
    EXPECT_EQ(told, core::kCellColor3);
    EXPECT_EQ(game.audio().countPlays("sound/tile_style_click.mp3"), clicks + 1);

    // A locked style takes no touch: nothing is chosen, played or shown for it.
    const std::size_t sounds = game.audio().getPlays().size();
    // Taken before the tap on the locked entry, so that a node added to the panel, such as a
    // message, would show as a higher count.
    const std::size_t shown = popup->getPanel()->getChildrenCount();
    game.tapNode(popup->getStyleEntry(core::kCellColor2));
    game.advance(0.5);
    EXPECT_EQ(storage::GameManager::getInstance()->getCellSelected(), core::kCellColor3);
    EXPECT_EQ(game.audio().getPlays().size(), sounds);
    EXPECT_EQ(popup->getPanel()->getChildrenCount(), shown);
    EXPECT_TRUE(popup->isVisible());
}

// Every cell of the board and of the held blocks shows `style`; false when there are none.
bool everyCellShows(const TableCom& table, const engine::SpriteFrame* frame) {
    // Counted so that a table without cells fails instead of passing with nothing compared. Null
    // map entries are skipped, but a cell without a sprite counts as wrong.
    int cells = 0;
    auto check = [&](const auto& map) {
        for (const auto& [key, cell] : map) {
            if (cell == nullptr) continue;
            ++cells;
            if (cell->getSprite() == nullptr || cell->getSprite()->getSpriteFrame() != frame) return false;
        }
        return true;
    };
    if (!check(table.getBoard()->getCellMap())) return false;
    for (const BlockCom* block : table.getBlocks())
        if (!check(block->getCellMap())) return false;
    return cells > 0;
}

TEST(PopupSelectCellOverAGame, ChoosingStyleThreeRedrawsTheBoardAndTheHeldBlocksAtOnceAndInTheNextGame) {
    qbp_test::GameHarness game;
    auto board = core::createBoardMatrixForDefaultBoard();
    // Five cells with different codes in one row: 2 in column 0 up to 6 in column 4.
    for (int col = 0; col < 5; ++col)
        board->set(core::kDefaultBoardFirstRow, col, static_cast<core::CellCode>(2 + col));
    auto block =
        core::createTableMatrixForBlock(static_cast<core::BlockDefaulType>(2), core::kCellColor5, 0, 0);
    // Stored before the boot, which picks the saved game up. One block is held and the other two
    // places are empty.
    game.storeSavedGame(*board, {block.get(), nullptr, nullptr});
    ASSERT_TRUE(game.boot());
    storage::GameManager::getInstance()->unlockCell(core::kCellColor3);
    TableCom* table = game.scene<SceneGameplay>()->getGameLayer()->getTable();
    ASSERT_NE(table, nullptr);
    // Without this, the check after the tap could pass on a table that showed style 3 from the
    // start.
    EXPECT_FALSE(everyCellShows(*table, CellComFrames::of(3)));

    // The style popup as the settings make it: it finds the table on screen by itself.
    auto* popup = dynamic_cast<PopupSelectCell*>(Util::createBlockStylePopup());
    ASSERT_NE(popup, nullptr);
    game.runningScene()->addChild(popup, 100);
    popup->prepareAndShow();
    game.advance(0.6);
    game.tapNode(popup->getStyleEntry(core::kCellColor3));
    EXPECT_TRUE(everyCellShows(*table, CellComFrames::of(3)));

    ASSERT_TRUE(game.reboot());
    // The reboot replaces the scene, so the table is fetched again and the earlier pointer is no
    // longer used.
    table = game.scene<SceneGameplay>()->getGameLayer()->getTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(everyCellShows(*table, CellComFrames::of(3)));
}

} // namespace
