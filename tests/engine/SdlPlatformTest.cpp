#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/base/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/MoveBy.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Scene.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace engine {
namespace {

TEST(SdlPlatformSizes, PortraitWindowAndLetterbox) {
    int w = 0;
    int h = 0;
    SdlPlatform::defaultWindowSize(1080, w, h);
    EXPECT_EQ(h, 864);
    EXPECT_EQ(w, 486);
    struct Case {
        Size design;
        int outW, outH;
        SDL_Rect expected;
    };
    const Case cases[] = {
        {Size(640, 1136), 640, 1136, {0, 0, 640, 1136}},    // same shape
        {Size(640, 1136), 1280, 1136, {320, 0, 640, 1136}}, // wider: bars left and right
        {Size(640, 1136), 640, 2272, {0, 568, 640, 1136}},  // taller: bars above and below
        {Size(100, 100), 0, 0, {0, 0, 0, 0}},               // minimised
    };
    for (const Case& c : cases) {
        const SDL_Rect r = SdlPlatform::letterbox(c.design, c.outW, c.outH);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
}

class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        Director::getInstance().reset();
        m_platform = std::make_unique<SdlPlatform>(SdlPlatform::Config{180, 320, "Test", true});
        if (!m_platform->open()) GTEST_SKIP() << "no SDL video: " << m_platform->getError();
        SdlPlatform::Callbacks callbacks;
        callbacks.launched = [this] {
            Director& director = Director::getInstance();
            director.setWindowTitle("Quill Test");
            director.setDesignResolutionSize(90, 160, ResolutionPolicy::FixedHeight);
            m_scene = Scene::create();
            director.runWithScene(m_scene);
            ++m_launches;
            return true;
        };
        callbacks.didEnterBackground = [this] {
            ++m_backgrounds;
            Director::getInstance().stopAnimation();
        };
        callbacks.willEnterForeground = [this] {
            ++m_foregrounds;
            Director::getInstance().startAnimation();
        };
        ASSERT_TRUE(m_platform->launch(callbacks));
        drain();
    }
    void TearDown() override {
        ReleasePool::getInstance().drain();
        Director::getInstance().reset();
        m_platform.reset();
    }
    // Handles everything queued without waiting.
    void drain() {
        for (int i = 0; i < 5; ++i)
            m_platform->runOnce(0.0);
    }
    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    void pushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        event.button.windowID = SDL_GetWindowID(m_platform->getWindow());
        push(event);
    }
    void pushKey(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        push(event);
        event.type = SDL_KEYUP;
        push(event);
    }
    void pushWindow(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = SDL_GetWindowID(m_platform->getWindow());
        push(event);
    }

    std::unique_ptr<SdlPlatform> m_platform;
    Scene* m_scene = nullptr;
    int m_launches = 0;
    int m_backgrounds = 0;
    int m_foregrounds = 0;
};

TEST_F(SdlPlatformTest, LaunchAppliesTheDesignResolutionToTheWindowAndTitlesIt) {
    EXPECT_EQ(m_launches, 1);
    EXPECT_STREQ(SDL_GetWindowTitle(m_platform->getWindow()), "Quill Test");
    EXPECT_EQ(Director::getInstance().getWinSize(), Size(90, 160));
    EXPECT_EQ(m_platform->getRenderer()->getPixelsPerUnit(), 2.0f);
    const Vec2 centre = m_platform->windowToDesign(90, 160);
    EXPECT_FLOAT_EQ(centre.x, 45);
    EXPECT_FLOAT_EQ(centre.y, 80);
    EXPECT_GE(m_platform->getFramesDrawn(), 1u);
}

TEST_F(SdlPlatformTest, MouseIsOneFingerAndSynthesisedMouseEventsAreIgnored) {
    Widget* target = Widget::create();
    target->setContentSize(Size(40, 40));
    target->setPosition(45, 80);
    target->setTouchEnabled(true);
    m_scene->addChild(target);
    std::vector<Widget::TouchEventType> events;
    int clicks = 0;
    target->addTouchEventListener([&](Ref*, Widget::TouchEventType type) { events.push_back(type); });
    target->addClickEventListener([&](Ref*) { ++clicks; });
    pushMouse(SDL_MOUSEBUTTONDOWN, 90, 160);
    pushMouse(SDL_MOUSEBUTTONUP, 92, 158);
    // A mouse event made from a touch must not arrive a second time.
    pushMouse(SDL_MOUSEBUTTONDOWN, 90, 160, SDL_TOUCH_MOUSEID);
    pushMouse(SDL_MOUSEBUTTONUP, 90, 160, SDL_TOUCH_MOUSEID);
    drain();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.size(), 2u);
    // A real touch is its own finger, in normalised window coordinates.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    push(finger);
    finger.type = SDL_FINGERUP;
    push(finger);
    drain();
    EXPECT_EQ(clicks, 2);
    // Outside the widget: nothing.
    pushMouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    pushMouse(SDL_MOUSEBUTTONUP, 5, 5);
    drain();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SdlPlatformTest, EscapeBackspaceAndTheBackKeyAllSendTheBackCode) {
    std::vector<KeyCode> pressed;
    EventListenerKeyboard* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode code, Event*) { pressed.push_back(code); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, m_scene);
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_AC_BACK);
    pushKey(SDLK_ESCAPE, 1); // auto-repeat of a held key
    drain();
    ASSERT_EQ(pressed.size(), 3u);
    for (KeyCode code : pressed)
        EXPECT_EQ(static_cast<int>(code), 6);
}

TEST_F(SdlPlatformTest, MinimiseAndRestoreSendBackgroundAndForegroundOnce) {
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);
    pushWindow(SDL_WINDOWEVENT_HIDDEN);
    drain();
    EXPECT_EQ(m_backgrounds, 1);
    EXPECT_TRUE(m_platform->isInBackground());
    const auto stepped = m_platform->getFramesStepped();
    drain();
    EXPECT_EQ(m_platform->getFramesStepped(), stepped); // nothing runs in the background
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_SHOWN);
    drain();
    EXPECT_EQ(m_foregrounds, 1);
    EXPECT_FALSE(m_platform->isInBackground());
}

TEST_F(SdlPlatformTest, IdleLoopDrawsNothingUntilSomethingChanges) {
    Node* node = Node::create();
    m_scene->addChild(node);
    drain();
    const auto drawn = m_platform->getFramesDrawn();
    drain();
    EXPECT_EQ(m_platform->getFramesDrawn(), drawn);
    node->setPosition(10, 10);
    m_platform->runOnce(0.0);
    EXPECT_EQ(m_platform->getFramesDrawn(), drawn + 1);
    drain();
    EXPECT_EQ(m_platform->getFramesDrawn(), drawn + 1);
    // A running action draws a frame at every due step.
    Director::getInstance().setAnimationInterval(1e-6);
    node->runAction(MoveBy::create(100.0f, Vec2{1, 1}));
    const auto before = m_platform->getFramesDrawn();
    drain();
    EXPECT_GE(m_platform->getFramesDrawn(), before + 4);
    node->stopAllActions();
    drain();
    const auto after = m_platform->getFramesDrawn();
    drain();
    EXPECT_EQ(m_platform->getFramesDrawn(), after);
}

TEST_F(SdlPlatformTest, ResizedWindowKeepsTheFrameInProportion) {
    SDL_SetWindowSize(m_platform->getWindow(), 360, 320);
    pushWindow(SDL_WINDOWEVENT_SIZE_CHANGED);
    drain();
    int w = 0;
    int h = 0;
    m_platform->getRenderer()->getOutputSize(w, h);
    if (w != 360) GTEST_SKIP() << "this video driver does not resize windows";
    EXPECT_EQ(Director::getInstance().getWinSize(), Size(90, 160)); // the design frame stays
    EXPECT_EQ(m_platform->getRenderer()->getViewportX(), 90);
    const Vec2 centre = m_platform->windowToDesign(180, 160);
    EXPECT_FLOAT_EQ(centre.x, 45);
    EXPECT_FLOAT_EQ(centre.y, 80);
}

TEST_F(SdlPlatformTest, QuitEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(m_platform->runOnce(0.0));
    EXPECT_EQ(m_platform->run(), 0);
}

} // namespace
} // namespace engine
