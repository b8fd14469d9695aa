/*
 * Drives the widget helpers and the toggle button with simulated touches on a running scene, and
 * checks what the helpers return for pictures, fonts, random cells and cell size. UiTest starts
 * the screen and runs an empty scene; a widget then has to go through show(), which places it and
 * returns the point the touches aim at. ToggleTest builds on this with one toggle and a listener
 * that logs its touch events. The two tests at the end use neither fixture, since they only call
 * plain functions.
 */
#include "app/Util.h"
#include "app/ButtonScaleChild.h"
#include "app/ToggleButton.h"

#include "engine/base/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// The game's screen and sheets, with an empty scene to put widgets in.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.startScreen();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        harness.step();
    }
    // Puts `node` at the middle of the screen in the running scene.
    engine::Vec2 show(engine::Node* node) {
        // Half of a 640 by 1136 screen. The node is a direct child of the scene, so this one value
        // serves both as its position and as the touch point.
        const engine::Vec2 middle{320, 568};
        node->setPosition(middle);
        scene->addChild(node);
        return middle;
    }

    qbp_test::GameHarness harness;
    // Set in SetUp and needed by show(); the fixture never deletes it.
    engine::Scene* scene = nullptr;
};

TEST_F(UiTest, CreateSpriteTakesAFrameFirstAndRefusesWhatIsNeither) {
    EXPECT_EQ(Util::createSprite("", {1, 2}), nullptr);
    // A name that resolves to nothing gives null instead of a blank sprite, so callers have to
    // check the result.
    EXPECT_EQ(Util::createSprite("no_such_picture", {1, 2}), nullptr);
    // Without a loaded sheet the lookups below would fail for a reason that has nothing to do with
    // createSprite.
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("block_0"));
    engine::Sprite* cell = Util::createSprite("block_0", {10, 20});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getPosition(), (engine::Vec2{10, 20}));
    EXPECT_EQ(cell->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("block_0"));

    EXPECT_TRUE(Util::changeTexture(cell, "block_3"));
    EXPECT_EQ(cell->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("block_3"));
    // A failed change reports false and keeps the previous picture, so the sprite still shows
    // block_3 afterwards.
    EXPECT_FALSE(Util::changeTexture(cell, "no_such_picture"));
    EXPECT_EQ(cell->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("block_3"));
}

TEST_F(UiTest, CreateLabelChoosesTheFontByExtensionInAnyCase) {
    // A copy of the bitmap font whose extension is written in capitals.
    const std::string fnt =
        engine::FileUtils::getInstance().fullPathForFilename("fonts/font_02-export2x.fnt");
    // An unresolved font has to stop the test here, because the loop below walks the folder it was
    // found in.
    ASSERT_FALSE(fnt.empty());
    const auto dir = harness.dataDir() / "fonts";
    std::filesystem::create_directories(dir);
    // The whole folder is copied, not just the .fnt, because a bitmap font description refers to
    // its page images in separate files.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(fnt).parent_path())) {
        // copy_file throws when the target already exists, so the harness's data folder must not
        // hold these files yet.
        std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
    }
    std::filesystem::rename(dir / "font_02-export2x.fnt", dir / "FONT.FNT");

    struct Case {
        std::string path;
        engine::Label::Kind kind;
    };
    // The extension decides: .fnt in either case gives a bitmap font, .TTF a TrueType font, and a
    // name without an extension is taken as a system font.
    const Case cases[] = {
        {"fonts/font_02-export2x.fnt", engine::Label::Kind::BitmapFont},
        {(dir / "FONT.FNT").string(), engine::Label::Kind::BitmapFont},
        {"fonts/11S0BLT.TTF", engine::Label::Kind::TrueType},
        {"DejaVu Sans", engine::Label::Kind::SystemFont},
    };
    for (const Case& c : cases) {
        engine::Label* label = Util::createLabel({5, 6}, c.path, "123", 10, engine::TextHAlignment::Right,
                                                 engine::TextVAlignment::Bottom);
        ASSERT_NE(label, nullptr) << c.path;
        EXPECT_EQ(label->getKind(), c.kind) << c.path;
        EXPECT_EQ(label->getPosition(), (engine::Vec2{5, 6}));
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::Right);
        EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::Bottom);
    }
    // A bitmap label of size 10 is 40 units a line.
    engine::Label* score = Util::createLabel({}, "fonts/font_02-export2x.fnt", "0", 10);
    EXPECT_FLOAT_EQ(score->getBMFontSize(), 10);
}

TEST_F(UiTest, AButtonWithoutPressedPictureShrinksWithItsIconWhileHeld) {
    int clicks = 0;
    ButtonScaleChild* button = Util::createButton(
        "btn_empty_small", "", "", {}, 1.0f, [&](engine::Ref*) { ++clicks; }, "ic_help", 0.9f);
    ASSERT_NE(button, nullptr);
    const engine::Vec2 at = show(button);
    engine::Node* holder = button->getScaleChildHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getTag(), ButtonScaleChild::kHolderTag);
    // The 0.9 passed at creation sits on the icon itself, while a press scales the holder around
    // it. A held icon is therefore drawn at 0.9 × 0.9 = 0.81.
    EXPECT_FLOAT_EQ(holder->getChildren().front()->getScale(), 0.9f);
    // Read before the press because the later checks are relative to it: holding takes 0.1 off
    // this scale and releasing gives it back.
    const float normal = button->getRendererNormal()->getScaleX();

    harness.touchDown(at);
    EXPECT_FLOAT_EQ(holder->getScale(), 0.9f);
    EXPECT_NEAR(button->getRendererNormal()->getScaleX(), normal - 0.1f, 1e-5);
    harness.touchUp(at);
    EXPECT_FLOAT_EQ(holder->getScale(), 1.0f);
    EXPECT_NEAR(button->getRendererNormal()->getScaleX(), normal, 1e-5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AButtonWithPressedPictureSwapsInsteadOfShrinking) {
    ButtonScaleChild* button = Util::createButton("btn_x", "btn_x_click", "", {}, 1.0f, {});
    ASSERT_NE(button, nullptr);
    const engine::Vec2 at = show(button);
    button->addScaleNode(Util::createSprite("ic_cup"));
    harness.touchDown(at);
    EXPECT_TRUE(button->getRendererClicked()->isVisible());
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    // The swapped picture is the whole press feedback here, so the holder's content must stay at
    // full size.
    EXPECT_FLOAT_EQ(button->getScaleChildHolder()->getScale(), 1.0f);
    harness.touchUp(at);
}

TEST_F(UiTest, ATitleComesBackToItsScaleAfterEveryPress) {
    ButtonScaleChild* button = Util::createButton("btn_empty_big", "", "", {}, 1.0f, {});
    ASSERT_NE(button, nullptr);
    button->setTitleLabel(Util::createLabel({}, "fonts/font_02-export2x.fnt", "OK", 9));
    // A starting scale other than 1 shows that the release restores the title's own scale and not
    // a fixed 1.0. It also tells subtraction from multiplication: 0.8 - 0.1 = 0.7, whereas 0.8 ×
    // 0.9 would be 0.72.
    button->getTitleLabel()->setScale(0.8f);
    const engine::Vec2 at = show(button);
    // The second round catches drift. If the pressed scale were taken as the new base, the next
    // press would go to 0.6 instead of 0.7.
    for (int press = 0; press < 2; ++press) {
        harness.touchDown(at);
        EXPECT_NEAR(button->getTitleLabel()->getScale(), 0.7f, 1e-5);
        harness.touchUp(at);
        EXPECT_NEAR(button->getTitleLabel()->getScale(), 0.8f, 1e-5);
    }
    // Reports of "normal" without a press (a picture change) leave the title alone.
    button->loadTextureNormal("btn_empty_big", engine::Widget::TextureResType::Plist);
    // Going off and on again returns the button to normal with no press to undo; adding 0.1 here
    // would leave the title at 0.9.
    button->setEnabled(false);
    button->setEnabled(true);
    EXPECT_NEAR(button->getTitleLabel()->getScale(), 0.8f, 1e-5);
}

TEST_F(UiTest, ATouchingButtonThatIsNotTouchEnabledTakesNoTouch) {
    int clicks = 0;
    ButtonScaleChild* button =
        Util::createButton("btn_pause_new", "", "", {}, 1.2f, [&](engine::Ref*) { ++clicks; });
    const engine::Vec2 at = show(button);
    button->setTouchEnabled(false);
    harness.tap(at);
    button->setTouchEnabled(true);
    // The same point works once touch is enabled, which proves that the first tap was ignored and
    // did not simply miss the button.
    harness.tap(at);
    EXPECT_EQ(clicks, 1);
}

// A toggle in the middle of the screen, starting in the on state, with every touch event it
// reports kept in order.
class ToggleTest : public UiTest {
protected:
    void SetUp() override {
        // This has to come first, since show() adds the toggle to the scene created there.
        UiTest::SetUp();
        // The pair of pictures for the on state comes first, then the pair for off; within a pair
        // the unpressed picture leads.
        toggle = ToggleButton::create("btn_pause_sound", "btn_pause_sound_click", "btn_pause_sound_off",
                                      "btn_pause_sound_off_click");
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the pointer unchecked.
        ASSERT_NE(toggle, nullptr);
        at = show(toggle);
        toggle->addTouchEventListener([this](engine::Ref*, engine::Widget::TouchEventType type) {
            events.push_back(type);
            // The state is read inside the listener because after the tap it is no longer possible
            // to tell whether the flip came before or after the event.
            if (type == engine::Widget::TouchEventType::Ended) stateSeenAtEnd = toggle->isToggle();
        });
    }
    engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }

    ToggleButton* toggle = nullptr;
    engine::Vec2 at;
    std::vector<engine::Widget::TouchEventType> events;
    // Starts as true so that false can only come from a listener call that saw the flipped state.
    bool stateSeenAtEnd = true;
};

TEST_F(ToggleTest, SetToggleLoadsThePicturesOfTheNewStateOnly) {
    EXPECT_TRUE(toggle->isToggle());
    // Setting the state it already has must leave the on pictures in place.
    toggle->setToggle(true);
    EXPECT_EQ(toggle->getRendererNormal()->getSpriteFrame(), frame("btn_pause_sound"));
    toggle->setToggle(false);
    EXPECT_FALSE(toggle->isToggle());
    EXPECT_EQ(toggle->getRendererNormal()->getSpriteFrame(), frame("btn_pause_sound_off"));
    EXPECT_EQ(toggle->getRendererClicked()->getSpriteFrame(), frame("btn_pause_sound_off_click"));
    // Flips the current state and returns the new one, here from off to on.
    EXPECT_TRUE(toggle->revertToggle());
    EXPECT_EQ(toggle->getRendererNormal()->getSpriteFrame(), frame("btn_pause_sound"));
}

TEST_F(ToggleTest, ATapFlipsTheStateBeforeTheListenerHearsIt) {
    harness.tap(at);
    EXPECT_FALSE(toggle->isToggle());
    EXPECT_FALSE(stateSeenAtEnd);
    // A tap without movement is exactly two events, the press and the end.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.back(), engine::Widget::TouchEventType::Ended);
    EXPECT_FALSE(toggle->isHighlighted());
}

TEST_F(ToggleTest, ATapEndingOutsideIsCancelledAndChangesNothing) {
    harness.touchDown(at);
    EXPECT_TRUE(toggle->isHighlighted());
    // 300 units each way puts the finger outside the button. The highlight drops during the move,
    // before the finger lifts.
    harness.touchMove(at + engine::Vec2{300, 300});
    EXPECT_FALSE(toggle->isHighlighted());
    harness.touchUp(at + engine::Vec2{300, 300});
    EXPECT_TRUE(toggle->isToggle());
    EXPECT_EQ(events.back(), engine::Widget::TouchEventType::Canceled);
}

TEST_F(ToggleTest, ATouchTheSystemTakesAwayLeavesTheStateAlone) {
    harness.touchDown(at);
    // The finger is still over the button here, so the cancel alone has to prevent the flip.
    harness.driver().touchCancel();
    EXPECT_TRUE(toggle->isToggle());
    EXPECT_EQ(events.back(), engine::Widget::TouchEventType::Canceled);
}

TEST(UtilRandomCell, StaysWithinTheSixColours) {
    std::set<int> seen;
    // With equally likely colours, the chance of missing a given one in 2000 draws is (5/6)^2000,
    // about 10^-158, so the count below does not fail by bad luck.
    for (int i = 0; i < 2000; ++i) {
        const int cell = Util::randomCell();
        ASSERT_GE(cell, 1);
        ASSERT_LE(cell, 6);
        seen.insert(cell);
    }
    // Every draw was checked to lie in 1 to 6, so six distinct values mean that each of them came
    // up.
    EXPECT_EQ(seen.size(), 6u);
}

TEST(UtilCellSize, IsTheSquareOfTheResolutionManagersCell) {
    EXPECT_EQ(Util::getCellSize(), (engine::Size{72, 72}));
}

} // namespace
