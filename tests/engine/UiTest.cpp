/*
 * Sends touches through the director's event dispatcher and checks what widgets then report,
 * through listeners, getters and pixels drawn offscreen. The fixture puts an empty scene on the
 * director and writes three small pictures to disk, which the tests load by file name. Dispatching
 * a touch takes effect at once, so most tests run no frames; only the glide test steps the main
 * loop, because gliding needs time to pass. A pixel check needs a fresh drawTree after each
 * change, as the renderer holds the last picture drawn.
 */
#include "RenderTestSupport.h"

#include "engine/base/EventDispatcher.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TabControl.h"

#include <vector>

namespace engine::testing {
namespace {

using Type = Widget::TouchEventType;

class UiTest : public RenderTest {
protected:
    // The base set-up comes first, then the director, then the pictures. Frame and design
    // resolution are both 100 by 100, so a touch position, a node position in the scene and a
    // pixel read from a 100 by 100 renderer share one scale. Changing one size alone would shift
    // the coordinates written into the tests.
    void SetUp() override {
        RenderTest::SetUp();
        Director& director = Director::getInstance();
        director.setFrameSize(100, 100);
        director.setDesignResolutionSize(100, 100, ResolutionPolicy::FixedHeight);
        m_scene = Scene::create();
        director.runWithScene(m_scene);
        ASSERT_TRUE(writePng(path("red.png"), 20, 10, [](int, int) { return kRed; }));
        ASSERT_TRUE(writePng(path("blue.png"), 20, 10, [](int, int) { return kBlue; }));
        ASSERT_TRUE(writePng(path("green.png"), 20, 10, [](int, int) { return kGreen; }));
    }
    EventDispatcher& input() { return Director::getInstance().getEventDispatcher(); }
    // Both events carry touch id 1 and the same point, with no move and no frame in between, so a
    // tap can neither drag nor glide.
    void tap(const Vec2& at) {
        input().touchDown(1, at);
        input().touchUp(1, at);
    }
    // Plain pointer, set anew by SetUp for each test and never released here.
    Scene* m_scene = nullptr;
};

TEST_F(UiTest, ButtonShowsPressedPictureWhileHeldAndClicksOnRelease) {
    Button* button = Button::create("red.png", "blue.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(20, 10));
    button->setPosition(50, 50);
    m_scene->addChild(button);
    std::vector<Type> events;
    int clicks = 0;
    button->addTouchEventListener([&](Ref*, Type type) { events.push_back(type); });
    button->addClickEventListener([&](Ref*) { ++clicks; });

    OffscreenRenderer renderer(100, 100);
    // The button is 20 by 10 around (50, 50), so this point and the next one, a unit further
    // right, both lie inside it. The highlight is checked before any frame has run.
    input().touchDown(1, Vec2{52, 51});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_TRUE(button->getRendererClicked()->isVisible());
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    drawTree(renderer, m_scene);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(50, 50), kBlue));
    // A move that stays on the button is reported as Moved but keeps the press alive, so the
    // release still counts as a click.
    input().touchMove(1, Vec2{53, 51});
    input().touchUp(1, Vec2{53, 51});
    drawTree(renderer, m_scene);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(50, 50), kRed));
    EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Ended}));
    EXPECT_EQ(clicks, 1);

    // Leaving the button before the release cancels: no click.
    events.clear();
    input().touchDown(1, Vec2{50, 50});
    // The highlight goes as soon as the touch moves off the button, while the cancel is reported
    // only at the release.
    input().touchMove(1, Vec2{90, 90});
    EXPECT_FALSE(button->isHighlighted());
    input().touchUp(1, Vec2{90, 90});
    EXPECT_EQ(events, (std::vector<Type>{Type::Began, Type::Moved, Type::Canceled}));
    EXPECT_EQ(clicks, 1);
    // Outside the button nothing starts at all.
    tap(Vec2{5, 5});
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(UiTest, ButtonWithoutPressedPictureZoomsItsPictureAndTitle) {
    Button* button = Button::create("red.png");
    ASSERT_NE(button, nullptr);
    button->setZoomScale(-0.1f);
    button->setTitleText("Go");
    button->setPosition(50, 50);
    m_scene->addChild(button);
    ASSERT_NE(button->getTitleRenderer(), nullptr);
    input().touchDown(1, Vec2{50, 50});
    EXPECT_TRUE(button->getRendererNormal()->isVisible());
    // The zoom is added to the normal scale while the button is held: 1 + (-0.1) = 0.9. Picture
    // and title must shrink together and both return to exactly 1 on release.
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(button->getTitleRenderer()->getScale(), 0.9f);
    input().touchUp(1, Vec2{50, 50});
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(button->getTitleRenderer()->getScale(), 1.0f);
}

TEST_F(UiTest, DisabledButtonTakesNoTouchAndShowsItsDisabledLook) {
    Button* button = Button::create("red.png", "", "green.png");
    Button* plain = Button::create("red.png");
    button->setPosition(20, 50);
    plain->setPosition(70, 50);
    m_scene->addChild(button);
    m_scene->addChild(plain);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    button->setEnabled(false);
    plain->setEnabled(false);
    tap(Vec2{20, 50});
    EXPECT_EQ(clicks, 0);
    OffscreenRenderer renderer(100, 100);
    drawTree(renderer, m_scene);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(20, 50), kGreen));
    const Color4B grey = renderer.readDesignPixel(70, 50); // no disabled picture: the normal one, greyed
    // Equal red and green in a picture that was red show that its colour was taken out; the lower
    // limit below rules out plain black.
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_GT(grey.r, 40);
    button->setEnabled(true);
    tap(Vec2{20, 50});
    EXPECT_EQ(clicks, 1);
    // Touch-disabled: shown normally, but no touch.
    button->setTouchEnabled(false);
    tap(Vec2{20, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, SwallowingWidgetHidesTheTouchFromTheNodeBelow) {
    Widget* below = Widget::create();
    Widget* above = Widget::create();
    for (Widget* widget : {below, above}) {
        widget->setContentSize(Size(40, 40));
        widget->setPosition(50, 50);
        widget->setTouchEnabled(true);
    }
    m_scene->addChild(below, 0);
    m_scene->addChild(above, 1);
    int belowTouches = 0;
    int aboveClicks = 0;
    // The comparison adds 1 for a Began event and 0 for others, so this counts touches started,
    // not events.
    below->addTouchEventListener([&](Ref*, Type type) { belowTouches += type == Type::Began; });
    above->addClickEventListener([&](Ref*) { ++aboveClicks; });
    tap(Vec2{50, 50});
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowTouches, 0);
    // Without swallowing, the upper widget still gets its click, and the same touch now also
    // reaches the one below.
    above->setSwallowTouches(false);
    tap(Vec2{50, 50});
    EXPECT_EQ(aboveClicks, 2);
    EXPECT_EQ(belowTouches, 1);
    // A hidden widget claims nothing.
    above->setSwallowTouches(true);
    above->setVisible(false);
    tap(Vec2{50, 50});
    EXPECT_EQ(aboveClicks, 2);
    EXPECT_EQ(belowTouches, 2);
}

TEST_F(UiTest, TabControlReportsSelectionChangesOnly) {
    TabControl* tabs = TabControl::create();
    tabs->setContentSize(Size(90, 60));
    tabs->setHeaderWidth(30);
    tabs->setHeaderHeight(10);
    tabs->setHeaderSelectedZoom(0);
    tabs->setAnchorPoint(Vec2{0, 0});
    tabs->setPosition(0, 0);
    m_scene->addChild(tabs);
    std::vector<Layout*> pages;
    for (int i = 0; i < 3; ++i) {
        TabHeader* header = TabHeader::create("", "red.png", "blue.png");
        ASSERT_NE(header, nullptr);
        pages.push_back(Layout::create());
        tabs->insertTab(i, header, pages.back());
    }
    // Inserting the first tab already selects it. The listener is attached after that, so index 0
    // does not appear in the recorded changes.
    EXPECT_EQ(tabs->getSelectedTabIndex(), 0);
    std::vector<int> changes;
    tabs->setTabChangedEventListener([&](int index, TabControl::EventType) { changes.push_back(index); });
    // Headers sit along the top, 30 wide each.
    tap(Vec2{45, 55});
    EXPECT_EQ(tabs->getSelectedTabIndex(), 1);
    tap(Vec2{45, 55}); // already selected
    // Selecting from code reports a change just as a tap does. An index out of range leaves the
    // selection alone and reports nothing, so the list ends at 2.
    tabs->setSelectTab(2);
    tabs->setSelectTab(7); // no such tab
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    EXPECT_FALSE(pages[0]->isVisible());
    EXPECT_FALSE(pages[1]->isVisible());
    EXPECT_TRUE(pages[2]->isVisible());
    EXPECT_TRUE(tabs->getTabHeader(2)->isSelected());
    OffscreenRenderer renderer(100, 100);
    drawTree(renderer, m_scene);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(75, 55), kBlue)); // selected header picture
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(15, 55), kRed));
    EXPECT_EQ(TabHeader::create("", "missing.png", "blue.png"), nullptr);
}

TEST_F(UiTest, MissingPicturesGiveNoWidget) {
    EXPECT_EQ(Button::create("missing.png"), nullptr);
    EXPECT_EQ(Button::create("missing", "", "", Widget::TextureResType::Plist), nullptr);
    Button* button = Button::create("red.png", "missing.png");
    ASSERT_NE(button, nullptr); // a missing pressed picture only means none
    EXPECT_FALSE(button->isPressedTextureLoaded());
    // A failed load returns false and leaves the earlier size of 20 by 10 in place.
    EXPECT_FALSE(button->loadTextureNormal("missing.png"));
    EXPECT_EQ(button->getContentSize(), Size(20, 10));
}

TEST_F(UiTest, ScrollViewDragsItsContainerWithinBoundsAndClips) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(40, 40));
    // With 100 units of content in a 40 high view, the container's y runs from 40 - 100 = -60,
    // where its top shows, up to 0, where its bottom shows.
    view->setInnerContainerSize(Size(40, 100));
    view->setPosition(10, 10);
    m_scene->addChild(view);
    // The top of the container starts in view.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -60));
    Button* child = Button::create("red.png");
    child->setPosition(20, 95); // near the top of the container: visible at first
    view->addChild(child);
    // Children given to the view land in its inner container, so their positions count from the
    // container's corner and move with it.
    EXPECT_EQ(child->getParent(), view->getInnerContainer());
    Button* hidden = Button::create("blue.png");
    hidden->setPosition(20, 5); // near the bottom: scrolled out of view
    view->addChild(hidden);
    int clicks = 0;
    child->addClickEventListener([&](Ref*) { ++clicks; });
    hidden->addClickEventListener([&](Ref*) { ++clicks; });

    OffscreenRenderer renderer(100, 100);
    drawTree(renderer, m_scene);
    // The child's centre is the view's 10, plus the container's -60, plus its own 95, which gives
    // y 45; in x it is 10 + 20 = 30.
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(30, 45), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(30, 5), kBlack)); // clipped away below the view
    // A child outside the visible box cannot be tapped through the clip.
    tap(Vec2{30, 5 - 50});
    tap(Vec2{30, 45});
    EXPECT_EQ(clicks, 1);

    // Dragging from the child scrolls and does not click it.
    input().touchDown(1, Vec2{30, 45});
    // The two moves add up to 30 units, taking the container from -60 to -30. No director frame
    // runs before the check, so the offset is exactly that of the drag.
    input().touchMove(1, Vec2{30, 55});
    input().touchMove(1, Vec2{30, 75});
    input().touchUp(1, Vec2{30, 75});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -30));
    // Dragging further stops at the bottom of the container.
    input().touchDown(1, Vec2{20, 20});
    // This drag of 180 units would take the container from -30 to 150, but it is held at 0. The
    // lower button then sits at y 10 + 0 + 5 = 15, where the last pixel is read.
    input().touchMove(1, Vec2{20, 200});
    input().touchUp(1, Vec2{20, 200});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    drawTree(renderer, m_scene);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(30, 15), kBlue));
}

TEST_F(UiTest, ScrollViewGlidesAfterAFlickAndComesToRest) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(40, 40));
    view->setInnerContainerSize(Size(40, 1000));
    view->setPosition(10, 10);
    m_scene->addChild(view);
    Director& director = Director::getInstance();
    const float start = view->getInnerContainerPosition().y;
    input().touchDown(1, Vec2{20, 20});
    // Each frame is followed by a move of 10 units, so the drag has a speed of about 600 units a
    // second when it is released. The release repeats the last point and adds no distance.
    for (int i = 1; i <= 3; ++i) {
        director.mainLoop(1.0f / 60.0f);
        input().touchMove(1, Vec2{20, 20.0f + 10.0f * static_cast<float>(i)});
    }
    input().touchUp(1, Vec2{20, 50});
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, start + 30);
    EXPECT_TRUE(view->isGliding());
    // Two seconds of frames must be enough for the glide to add more than 30 units to the dragged
    // 30 and then stop.
    for (int i = 0; i < 120; ++i)
        director.mainLoop(1.0f / 60.0f);
    EXPECT_GT(view->getInnerContainerPosition().y, start + 60); // kept going after the release
    EXPECT_FALSE(view->isGliding());
    // A slow drag that stops before the release does not glide.
    const float rest = view->getInnerContainerPosition().y;
    input().touchDown(1, Vec2{20, 20});
    director.mainLoop(1.0f / 60.0f);
    input().touchMove(1, Vec2{20, 21});
    // Half a second without a move uses up the drag's speed, so the release leaves the view
    // exactly 1 unit further on.
    for (int i = 0; i < 30; ++i)
        director.mainLoop(1.0f / 60.0f);
    input().touchUp(1, Vec2{20, 21});
    EXPECT_FALSE(view->isGliding());
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, rest + 1);
}

TEST_F(UiTest, SliderBarFillsToItsPercentage) {
    Slider* bar = Slider::create();
    ASSERT_TRUE(bar->loadProgressBarTexture("red.png"));
    EXPECT_FALSE(bar->loadBarTexture("missing.png"));
    bar->setScale9Enabled(true);
    bar->setCapInsets(Rect::kZero);
    bar->setContentSize(Size(80, 10));
    bar->setMaxPercent(1000);
    // Half of the maximum fills half of the 80 wide bar. Centred on x 50 it spans 10 to 90, so the
    // fill ends at 50: 48 is red and 52 is still background.
    bar->setPercent(500);
    bar->setEnabled(false);
    bar->setPosition(50, 50);
    m_scene->addChild(bar);
    OffscreenRenderer renderer(100, 100);
    drawTree(renderer, m_scene);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(12, 50), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(48, 50), kRed));
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(52, 50), kBlack));
    bar->setPercent(5000); // clamped to the maximum
    EXPECT_EQ(bar->getPercent(), 1000);
    bar->setPercent(0);
    drawTree(renderer, m_scene);
    EXPECT_TRUE(colorIs(renderer.readDesignPixel(12, 50), kBlack));
    // Disabled: a tap changes nothing.
    tap(Vec2{80, 50});
    EXPECT_EQ(bar->getPercent(), 0);
}

} // namespace
} // namespace engine::testing
