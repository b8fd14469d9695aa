// The settings popup of the main menu through the harness and the touch path: opened by the menu's
// settings button with the sound switch as the setting stands, the switch, the tutorial replay, closing,
// and the block style popup over it, which dims the menu no further.
#include "app/ButtonScaleChild.h"
#include "app/LayerMainMenu.h"
#include "app/SceneMainMenu.h"
#include "app/SoundManager.h"
#include "app/ToggleButton.h"
#include "app/Util.h"
#include "board/BlockCom.h"
#include "board/BoardCom.h"
#include "board/CellCom.h"
#include "board/TableCom.h"
#include "desktop/FrameCapture.h"
#include "engine/base/Director.h"
#include "engine/platform/headless/OffscreenRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameplay/LayerTutorial.h"
#include "gameplay/SceneTutorial.h"
#include "progress/PopupSelectCell.h"
#include "progress/PopupSetting.h"
#include "storage/GameManager.h"
#include "storage/SettingsCatalogue.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the settings popup by taps on the main menu and checks its visibility, the stored switch,
// the sounds played, the panel's box and the drawn pixels. The fixture boots a game, changes to
// the menu scene and reaches the popup through the menu's layer; the layout test does the same
// with its own harness for each screen size. Popups animate, so a wait follows a tap that opens or
// closes one before its state is read. Two helpers judge the picture: one walks the node tree for
// cell pictures, the other renders the screen and averages a few pixels.
constexpr double kSceneChangeSeconds = 1.0;
constexpr double kPopupSeconds = 0.5;

class SettingPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.boot());
        Util::replaceScene(SceneType::kSceneMainMenu);
        harness.advance(kSceneChangeSeconds);
        // Checked first because popup() dereferences the layer without a test.
        ASSERT_NE(layer(), nullptr);
        ASSERT_NE(popup(), nullptr);
    }

    // Looked up anew at each call, so after another scene change it gives the new menu's layer.
    // Null while a different scene runs.
    LayerMainMenu* layer() {
        auto* menu = harness.scene<SceneMainMenu>();
        return menu != nullptr ? menu->getLayerMainMenu() : nullptr;
    }
    PopupSetting* popup() { return layer()->getPopupSetting(); }
    // Goes through the menu's button, so nothing may cover that button when this is called. A
    // failed ASSERT returns only from this helper; the calling test goes on.
    void open() {
        harness.tapNode(layer()->getSettingButton());
        harness.advance(kPopupSeconds);
        ASSERT_TRUE(popup()->isVisible());
    }
    std::size_t clicks() { return harness.audio().countPlays("sound/buttonclick.mp3"); }

    qbp_test::GameHarness harness;
};

TEST_F(SettingPopupTest, OpensWithTheSoundSwitchAsTheSettingStands) {
    // Both passes use the same menu and popup, so the toggle has to follow the setting at each
    // opening and not just when the popup is made: shown off the first time, it must come up on
    // the second time.
    for (bool on : {false, true}) {
        SoundManager::getInstance()->setCanPlaySoundEffect(on);
        open();
        EXPECT_EQ(popup()->getSoundToggle()->isToggle(), on);
        harness.tapNode(popup()->getCloseButton());
        harness.advance(kPopupSeconds);
        EXPECT_FALSE(popup()->isVisible());
    }
}

TEST_F(SettingPopupTest, SwitchingSoundOffStopsWhatPlaysAndOnPlaysOnlyTheClick) {
    open();
    const int playing = SoundManager::getInstance()->playSoundEffect("sound/gameStart.mp3", true, 1.0f);
    ASSERT_TRUE(harness.audio().isPlaying(playing));
    harness.tapNode(popup()->getSoundToggle());
    EXPECT_FALSE(SoundManager::getInstance()->getCanPlaySoundEffect());
    EXPECT_FALSE(popup()->getSoundToggle()->isToggle());
    EXPECT_FALSE(harness.audio().isPlaying(playing));
    EXPECT_EQ(harness.setting(storage::settings::kCanPlaySoundEffect.key()), "0");

    // Remembers where the log of plays ends, so that the loop below looks only at what the second
    // tap added: with 3 plays before and 4 after, just index 3.
    const std::size_t before = harness.audio().getPlays().size();
    harness.tapNode(popup()->getSoundToggle());
    EXPECT_TRUE(SoundManager::getInstance()->getCanPlaySoundEffect());
    EXPECT_TRUE(popup()->getSoundToggle()->isToggle());
    const auto& plays = harness.audio().getPlays();
    for (std::size_t i = before; i < plays.size(); ++i)
        EXPECT_EQ(plays[i].path, "sound/buttonclick.mp3");
}

TEST_F(SettingPopupTest, TheTutorialButtonReplaysTheTutorial) {
    open();
    harness.tapNode(popup()->getTutorialButton());
    harness.advance(kSceneChangeSeconds);
    EXPECT_NE(harness.scene<SceneTutorial>(), nullptr);
}

TEST_F(SettingPopupTest, TheMenuButtonsUnderneathDoNotReactWhileItShows) {
    open();
    harness.tapNode(layer()->getPlayButton());
    // Waits as long as a scene change is given elsewhere, so a tap that did reach the play button
    // would have left the menu by now.
    harness.advance(kSceneChangeSeconds);
    EXPECT_NE(harness.scene<SceneMainMenu>(), nullptr);
    EXPECT_TRUE(popup()->isVisible());
}

TEST_F(SettingPopupTest, TheBlockStyleButtonOpensTheStylePopupAboveAndClosingItLeavesTheSettings) {
    open();
    // The style popup exists, hidden, before its button is tapped. The tap shows this same object,
    // so the pointer serves the whole test.
    auto* styles = dynamic_cast<PopupSelectCell*>(popup()->getSelectCellPopup());
    ASSERT_NE(styles, nullptr);
    EXPECT_FALSE(styles->isVisible());
    harness.tapNode(popup()->getBlockStyleButton());
    harness.advance(kPopupSeconds);
    EXPECT_TRUE(styles->isVisible());
    // The style popup covers the settings: their close button takes no touch meanwhile.
    harness.tapNode(popup()->getCloseButton());
    harness.advance(kPopupSeconds);
    EXPECT_TRUE(styles->isVisible());
    EXPECT_TRUE(popup()->isVisible());

    harness.tapNode(styles->getPanel()->getChildByTag(BasePopup::kCloseButtonTag));
    harness.advance(kPopupSeconds);
    EXPECT_FALSE(styles->isVisible());
    EXPECT_TRUE(popup()->isVisible());
    harness.tapNode(popup()->getCloseButton());
    harness.advance(kPopupSeconds);
    EXPECT_FALSE(popup()->isVisible());
}

// The box of `node` on screen, in design units.
engine::Rect worldBox(const engine::Node* node) {
    // Converts two opposite corners, which takes in the scale of the parents, then sorts them so
    // that a mirrored node still gets a positive size: corners at x 300 and 100 give x 100 and
    // width 200. Two corners are not enough for a rotated node.
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A plain TEST, because the screen size is given to the harness when it is made and the fixture's
// harness uses the default options.
TEST(SettingPopupLayout, ThePanelIsTheGrownCommonOneScaledWholeWhereTheScreenIsTooSmall) {
    struct Case {
        engine::Size pixels;
        bool scaled; // narrower than the panel and its margins
    };
    // The shape decides, not the pixel width: 1080 occurs both with and without scaling. Width
    // over height is about 0.56 and 0.75 for the unscaled screens, 0.46 and 0.4 for the scaled
    // ones.
    const Case cases[] = {
        {{1080.0f, 1920.0f}, false},
        {{1536.0f, 2048.0f}, false},
        {{1080.0f, 2340.0f}, true},
        {{720.0f, 1800.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pixels.width) + "x" + std::to_string(c.pixels.height));
        qbp_test::HarnessOptions options;
        options.screenPixels = c.pixels;
        qbp_test::GameHarness harness(options);
        ASSERT_TRUE(harness.boot());
        Util::replaceScene(SceneType::kSceneMainMenu);
        harness.advance(kSceneChangeSeconds);
        auto* menu = harness.scene<SceneMainMenu>();
        ASSERT_NE(menu, nullptr);
        PopupSetting* popup = menu->getLayerMainMenu()->getPopupSetting();
        harness.tapNode(menu->getLayerMainMenu()->getSettingButton());
        harness.advance(kPopupSeconds);
        ASSERT_TRUE(popup->isVisible());
        engine::Sprite* panel = popup->getPanel();
        ASSERT_NE(panel, nullptr);

        // The common panel (460 x 580) grown by (70, 50); the close button in its top-right corner.
        EXPECT_EQ(panel->getContentSize(), (engine::Size{530.0f, 630.0f}));
        // The expected values count from the panel's centre: y is 315 - 40 = 275, and x is 265
        // less 30 and half the button's width, so 205 for a button 60 wide.
        const engine::Vec2 close = popup->getCloseButton()->getPosition();
        const float closeHalfWidth = Util::createSprite("btn_x")->getContentSize().width / 2;
        EXPECT_FLOAT_EQ(close.x, 530.0f / 2 - closeHalfWidth - 30);
        EXPECT_FLOAT_EQ(close.y, 630.0f / 2 - 40);

        // Everything is scaled together, and the whole panel stays on screen.
        const float scale = popup->getContent()->getScaleX();
        EXPECT_FLOAT_EQ(popup->getContent()->getScaleY(), scale);
        EXPECT_EQ(scale < 1.0f, c.scaled) << scale;
        // The visible area need not begin at (0, 0), so the bounds below are offset by its origin.
        const engine::Size screen = engine::Director::getInstance().getVisibleSize();
        const engine::Vec2 origin = engine::Director::getInstance().getVisibleOrigin();
        const engine::Rect box = worldBox(panel);
        EXPECT_GE(box.getMinX(), origin.x);
        EXPECT_LE(box.getMaxX(), origin.x + screen.width);
        EXPECT_GE(box.getMinY(), origin.y);
        EXPECT_LE(box.getMaxY(), origin.y + screen.height);
        EXPECT_NEAR(box.size.width, 530.0f * scale, 0.5f);
        // The close button still closes it.
        harness.tapNode(popup->getCloseButton());
        harness.advance(kPopupSeconds);
        EXPECT_FALSE(popup->isVisible());
    }
}

// Every sprite below `node` that shows a cell picture shows `frame`; counts them in `seen`.
bool cellPicturesShow(const engine::Node* node, const engine::SpriteFrame* frame, int& seen) {
    // Only sprites showing one of the six cell pictures are judged; others are passed over. A tree
    // without cells returns true, so callers start the count at 0 and check it afterwards. The
    // walk stops at the first wrong picture, which leaves the count incomplete.
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        for (int style = 1; style <= 6; ++style) {
            if (sprite->getSpriteFrame() !=
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(CellCom::frameNameFor(style)))
                continue;
            ++seen;
            if (sprite->getSpriteFrame() != frame) return false;
        }
    }
    for (const engine::Node* child : node->getChildren())
        if (!cellPicturesShow(child, frame, seen)) return false;
    return true;
}

TEST_F(SettingPopupTest, AStyleChosenThereShowsOnTheTutorialsBoardBlocksShadowsAndHand) {
    // Won on the statistics screen, so owned when the menu is entered again.
    storage::GameManager::getInstance()->unlockCell(core::kCellColor3);
    Util::replaceScene(SceneType::kSceneMainMenu);
    harness.advance(kSceneChangeSeconds);
    open();
    harness.tapNode(popup()->getBlockStyleButton());
    harness.advance(kPopupSeconds);
    auto* styles = dynamic_cast<PopupSelectCell*>(popup()->getSelectCellPopup());
    ASSERT_NE(styles, nullptr);
    ASSERT_TRUE(styles->isVisible());
    harness.tapNode(styles->getStyleEntry(core::kCellColor3));
    EXPECT_EQ(storage::GameManager::getInstance()->getCellSelected(), core::kCellColor3);
    harness.tapNode(styles->getPanel()->getChildByTag(BasePopup::kCloseButtonTag));
    harness.advance(kPopupSeconds);

    harness.tapNode(popup()->getTutorialButton());
    harness.advance(kSceneChangeSeconds + 1.2); // the change of screen, the tiles and the deal
    auto* tutorial = harness.scene<SceneTutorial>();
    ASSERT_NE(tutorial, nullptr);
    LayerTutorial* layer = tutorial->getTutorialLayer();
    const engine::SpriteFrame* third =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(CellCom::frameNameFor(3));
    ASSERT_NE(third, nullptr);
    int seen = 0;
    // The board's cells, the held blocks with their shadows, and the hand's ghost of the key block.
    EXPECT_TRUE(cellPicturesShow(layer, third, seen));
    EXPECT_GT(seen, 0);
    ASSERT_NE(layer->getHand(), nullptr);
    // The pass over the whole layer is content with a single matching picture, so the ghost is
    // checked apart and its squares are counted.
    const engine::Node* ghost = layer->getHand()->getChildByTag(LayerTutorial::kGhostTag);
    ASSERT_NE(ghost, nullptr);
    int ghostSquares = 0;
    EXPECT_TRUE(cellPicturesShow(ghost, third, ghostSquares));
    EXPECT_EQ(ghostSquares, 4);
}

// The mean brightness (r + g + b, 0 to 765) of the drawn screen over the given spots: the menu's
// bookshelf and its corners, which no popup's panel covers.
double menuBrightness() {
    // Draws the current state into a capture of 1080 by 1920, and the spots are pixel positions in
    // that size. Four white spots and a black one would give 4 * 765 / 5 = 612.
    desktop::FrameCapture capture(1080, 1920);
    capture.draw();
    const std::vector<std::pair<int, int>> spots{{40, 1850}, {540, 1880}, {1040, 1850}, {20, 30}, {1060, 30}};
    double sum = 0.0;
    for (const auto& [x, y] : spots) {
        const engine::Color4B pixel = capture.renderer().readPixel(x, y);
        sum += pixel.r + pixel.g + pixel.b;
    }
    return sum / static_cast<double>(spots.size());
}

TEST_F(SettingPopupTest, TheStylePopupOverTheSettingsDimsTheMenuNoFurtherThanTheSettingsAlone) {
    // Read before anything opens, since later readings are measured against it: with 400 here, the
    // open settings have to bring the value below 120.
    const double bare = menuBrightness();
    open();
    const double underSettings = menuBrightness();
    EXPECT_LT(underSettings, bare * 0.3) << "one popup dims the menu";

    harness.tapNode(popup()->getBlockStyleButton());
    harness.advance(kPopupSeconds);
    ASSERT_TRUE(popup()->getSelectCellPopup()->isVisible());
    // A second dimming would show clearly: if it cut a reading of 100 to 30 percent, the result
    // would be 30, far outside the 2 allowed.
    EXPECT_NEAR(menuBrightness(), underSettings, 2.0);

    // The style popup closed, the settings look as they did; closed too, the menu is bright again.
    popup()->getSelectCellPopup()->hide();
    harness.advance(kPopupSeconds);
    EXPECT_NEAR(menuBrightness(), underSettings, 2.0);
    harness.tapNode(popup()->getCloseButton());
    harness.advance(kPopupSeconds);
    // Back at the first reading, which shows that neither popup leaves its dimming behind once
    // hidden.
    EXPECT_NEAR(menuBrightness(), bare, 2.0);
}

} // namespace
