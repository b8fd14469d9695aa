/*
 * Drives a real SdlPlatform through SDL's event queue, under SDL's dummy video driver and software
 * renderer, and checks what reaches the Director, the scene's listeners and the application's
 * callbacks. The fixture opens and launches the platform; its push helpers only queue events, and
 * nothing is handled until drain or runOnce turns the loop. Tests therefore push a sequence,
 * drain, then compare what was recorded. The state of the left button is kept beside the queue and
 * answers the platform's button queries. The Director and the release pool are singletons, so they
 * are cleaned up around each platform.
 */
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/base/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventKeyboard.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/MainThreadTasks.h"
#include "engine/base/MoveBy.h"
#include "engine/base/ReleasePool.h"
#include "engine/base/Scene.h"
#include "engine/base/Touch.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// The pure size calculations need neither SDL video nor a window. A display 1080 high gives a
// window of 80% of that, 864, and a width in 9:16, 864 × 9 / 16 = 486.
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
    // The smaller of the two scales wins and the rest is split evenly: at 1280 × 1136 the scales
    // are 2 and 1, so the frame stays 640 wide and (1280 - 640) / 2 = 320 is left on each side. An
    // output of zero must give an empty rectangle.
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
    // Both driver variables must be set before open(), because SDL reads them when it starts its
    // video. The window of 180 × 320 over a design of 90 × 160 gives the two pixels per unit that
    // the coordinates in the tests count on. A skip or a failed assertion here keeps the test body
    // from running, but TearDown still runs.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        Director::getInstance().reset();
        m_platform = std::make_unique<SdlPlatform>(SdlPlatform::Config{180, 320, "Test", true});
        if (!m_platform->open()) GTEST_SKIP() << "no SDL video: " << m_platform->getError();
        SdlPlatform::Callbacks callbacks;
        // Sets the design resolution before the scene runs, and keeps the scene for tests that add
        // nodes or listeners to it.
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
        callbacks.fullscreenChanged = [this](bool on) { m_fullscreenTold.push_back(on); };
        ASSERT_TRUE(m_platform->launch(callbacks));
        // Pushed events move neither SDL's count of the buttons nor the pointer: both follow the
        // events pushed here.
        m_platform->setButtonQueries({[this] { return m_leftHeld ? SDL_BUTTON_LMASK : 0u; },
                                      [this] { return m_leftHeld ? SDL_BUTTON_LMASK : 0u; }});
        // Works off what opening and launching left in the queue, so that a test's counts start
        // from a settled loop.
        drain();
    }
    // The platform goes last: what the pool and the Director still hold is let go while the window
    // and renderer exist.
    void TearDown() override {
        ReleasePool::getInstance().drain();
        Director::getInstance().reset();
        m_platform.reset();
    }
    // Handles everything queued without waiting.
    void drain() {
        // Five turns, each with a wait of zero. The idle test counts on this number when it
        // expects at least four frames from one drain.
        for (int i = 0; i < 5; ++i)
            m_platform->runOnce(0.0);
    }
    void push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        // SDL_PushEvent gives 1 only when the event was queued; 0 means a filter dropped it. A
        // failed assertion leaves this helper, not the test that called it.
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
        // The held state changes when the event is pushed, not when it is handled. After a press
        // and a release pushed together, the queries already say "up" while the press is being
        // handled. Events marked as made from a touch leave the state alone.
        if (which != SDL_TOUCH_MOUSEID) m_leftHeld = type == SDL_MOUSEBUTTONDOWN;
        push(event);
    }
    // The held button is given twice, in the event's own state and in the answer of the button
    // queries. Passing false after a press plays a release that never arrived.
    void pushMotion(int x, int y, bool leftHeld) {
        m_leftHeld = leftHeld;
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
        event.motion.windowID = SDL_GetWindowID(m_platform->getWindow());
        push(event);
    }
    // Sends a press and its release. The release reuses the same event, so it carries the same
    // modifiers and repeat flag as the press.
    void pushKey(SDL_Keycode key, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        event.key.repeat = repeat;
        push(event);
        event.type = SDL_KEYUP;
        push(event);
    }
    // Sends the notice only; the window itself is not minimised, hidden or resized by it. A test
    // that needs a real change must make it separately.
    void pushWindow(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = SDL_GetWindowID(m_platform->getWindow());
        push(event);
    }

    // What a touch listener over the whole scene heard: the phase letter (b, m, e, c) per event.
    struct Heard {
        std::string phases;
        InputKind kind = InputKind::Finger;
        // Set only by a touch that ended, so it stays false after a cancelled one.
        bool click = false;
    };
    // Records into m_heard and returns a reference to it. Assigning a fresh Heard to m_heard
    // between cases therefore also clears what the test reads through that reference.
    Heard& listenToTouches() {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            m_heard.phases += 'b';
            m_heard.kind = touch->getKind();
            // Returning true claims the touch, so that its moves and its end or cancel come to
            // this listener too.
            return true;
        };
        listener->onTouchMoved = [this](Touch*, Event*) { m_heard.phases += 'm'; };
        listener->onTouchEnded = [this](Touch* touch, Event*) {
            m_heard.phases += 'e';
            m_heard.click = touch->isClick();
        };
        listener->onTouchCancelled = [this](Touch*, Event*) { m_heard.phases += 'c'; };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                            m_scene);
        return m_heard;
    }

    std::unique_ptr<SdlPlatform> m_platform;
    // What both button queries answer, unless a test puts in queries of its own.
    bool m_leftHeld = false;
    Heard m_heard;
    Scene* m_scene = nullptr;
    int m_launches = 0;
    int m_backgrounds = 0;
    int m_foregrounds = 0;
    std::vector<bool> m_fullscreenTold;
};

TEST_F(SdlPlatformTest, LaunchAppliesTheDesignResolutionToTheWindowAndTitlesIt) {
    EXPECT_EQ(m_launches, 1);
    EXPECT_STREQ(SDL_GetWindowTitle(m_platform->getWindow()), "Quill Test");
    EXPECT_EQ(Director::getInstance().getWinSize(), Size(90, 160));
    // 180 window pixels over 90 design units, and 320 over 160, both give 2.
    EXPECT_EQ(m_platform->getRenderer()->getPixelsPerUnit(), 2.0f);
    // The middle of the window, 90 / 2 = 45 and 160 / 2 = 80. At the middle the result is the same
    // whichever way y grows.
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
    // Window pixel (90, 160) is design point (45, 80), the widget's position. The release two
    // pixels away still counts as a click.
    pushMouse(SDL_MOUSEBUTTONDOWN, 90, 160);
    pushMouse(SDL_MOUSEBUTTONUP, 92, 158);
    // A mouse event made from a touch must not arrive a second time.
    pushMouse(SDL_MOUSEBUTTONDOWN, 90, 160, SDL_TOUCH_MOUSEID);
    pushMouse(SDL_MOUSEBUTTONUP, 90, 160, SDL_TOUCH_MOUSEID);
    drain();
    EXPECT_EQ(clicks, 1);
    // One beginning and one end. Had the touch-made mouse events come through as well, there would
    // be four.
    EXPECT_EQ(events.size(), 2u);
    // A real touch is its own finger, in normalised window coordinates.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // Half of the window in each direction, pixel (90, 160), so the finger lands on the widget as
    // the mouse did.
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
    // Three and not four: the auto-repeated Escape is dropped.
    ASSERT_EQ(pressed.size(), 3u);
    // Compares the number itself and not the enumerator, so renumbering KeyCode fails here.
    for (KeyCode code : pressed)
        EXPECT_EQ(static_cast<int>(code), 6);
}

TEST_F(SdlPlatformTest, MinimiseAndRestoreSendBackgroundAndForegroundOnce) {
    // Two notices for one change: the second must not call the background callback again. The
    // restore below does the same with the foreground one.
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
    // Lets the frame caused by adding the node be drawn before the count is taken.
    drain();
    const auto drawn = m_platform->getFramesDrawn();
    drain();
    EXPECT_EQ(m_platform->getFramesDrawn(), drawn);
    node->setPosition(10, 10);
    // A single turn, to show that the change is drawn at once and by exactly one frame.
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
    // Draws what the action's last step changed, so that the count taken next is that of an idle
    // loop.
    drain();
    const auto after = m_platform->getFramesDrawn();
    drain();
    EXPECT_EQ(m_platform->getFramesDrawn(), after);
}

TEST_F(SdlPlatformTest, WorkPostedFromAnotherThreadWakesTheIdleLoopAndRunsOnItsThread) {
    drain();
    // Empties the queue so that the event found below can only come from the post.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::thread::id ranOn;
    std::thread other([&ranOn] { main_thread::post([&ranOn] { ranOn = std::this_thread::get_id(); }); });
    // Joining first means the post is finished before the queue is looked at, and that the task
    // can no longer run on the other thread.
    other.join();
    // The loop, asleep in its wait for input, gets an event to wake it.
    SDL_Event wake{};
    // Peeking leaves the event in the queue, where the loop below still finds it.
    EXPECT_EQ(SDL_PeepEvents(&wake, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT), 1);
    EXPECT_EQ(Director::getInstance().getTimeToNextWork(), 0.0);
    // A default thread id means the task has not run yet. The bound on the turns turns a lost task
    // into a failure instead of an endless wait.
    for (int i = 0; i < 100 && ranOn == std::thread::id{}; ++i)
        m_platform->runOnce(1.0);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(main_thread::hasTasks());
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
    // The scales are 360 / 90 = 4 and 320 / 160 = 2. The smaller gives a frame 180 wide, leaving
    // (360 - 180) / 2 = 90 on each side.
    EXPECT_EQ(m_platform->getRenderer()->getViewportX(), 90);
    // The left bar comes off before scaling: (180 - 90) / 2 = 45.
    const Vec2 centre = m_platform->windowToDesign(180, 160);
    EXPECT_FLOAT_EQ(centre.x, 45);
    EXPECT_FLOAT_EQ(centre.y, 80);
}

TEST_F(SdlPlatformTest, TheMouseMakesMouseTouchesThatClickWithinAFewPixels) {
    const Heard& heard = listenToTouches();
    struct Case {
        int dx, dy;
        bool click;
    };
    // The window shows two pixels per design unit; the slop is four pixels.
    const Case cases[] = {{0, 0, true}, {3, -2, true}, {4, 0, true}, {6, 0, false}, {0, -9, false}};
    for (const Case& c : cases) {
        m_heard = Heard{};
        pushMouse(SDL_MOUSEBUTTONDOWN, 90, 160);
        pushMotion(90 + c.dx, 160 + c.dy, true);
        pushMouse(SDL_MOUSEBUTTONUP, 90 + c.dx, 160 + c.dy);
        drain();
        // A move is reported for every case, even the one whose motion goes nowhere; only the
        // click flag tells them apart.
        EXPECT_EQ(heard.phases, "bme") << c.dx << "," << c.dy;
        EXPECT_EQ(heard.kind, InputKind::Mouse);
        EXPECT_EQ(heard.click, c.click) << c.dx << "," << c.dy;
    }
    // A real touch is a finger, and a finger never clicks.
    m_heard = Heard{};
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 5;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    push(finger);
    finger.type = SDL_FINGERUP;
    push(finger);
    drain();
    EXPECT_EQ(heard.phases, "be");
    EXPECT_EQ(heard.kind, InputKind::Finger);
    EXPECT_FALSE(heard.click);
}

TEST_F(SdlPlatformTest, LosingTheFocusOrAMissedReleaseCancelsTheDragAndNothingIsGrabbed) {
    const Heard& heard = listenToTouches();
    pushMouse(SDL_MOUSEBUTTONDOWN, 90, 160);
    pushMotion(120, 100, true);
    drain();
    // The window holds no grab while the button is down.
    EXPECT_EQ(SDL_GetWindowGrab(m_platform->getWindow()), SDL_FALSE);
    EXPECT_EQ(SDL_GetWindowKeyboardGrab(m_platform->getWindow()), SDL_FALSE);
    EXPECT_EQ(SDL_GetWindowMouseGrab(m_platform->getWindow()), SDL_FALSE);
    // SDL otherwise captures the mouse by itself while a button is down; the hint has to switch
    // that off.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_AUTO_CAPTURE), "0");
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    // Whatever the mouse does afterwards belongs to no drag.
    pushMotion(130, 90, true);
    pushMouse(SDL_MOUSEBUTTONUP, 130, 90);
    drain();
    // The cancel closes the drag, and the motion and release that follow add no letter.
    EXPECT_EQ(heard.phases, "bmc");
    EXPECT_EQ(Director::getInstance().getEventDispatcher().getActiveTouchCount(), 0u);

    // The button came up in another window: the next motion without it calls the drag off.
    m_heard = Heard{};
    pushMouse(SDL_MOUSEBUTTONDOWN, 90, 160);
    // The motion says the button is up, so it cancels instead of moving, and the late release
    // finds nothing to end.
    pushMotion(100, 150, false);
    pushMouse(SDL_MOUSEBUTTONUP, 100, 150);
    drain();
    EXPECT_EQ(heard.phases, "bc");
}

// A button let go while the window is minimised never reaches it, so SDL still counts it as held
// and drops the next press as no change, sending only its release. The events come in the order a
// minimise gives them; the queries stand in for what SDL counts and what the pointer really holds.
TEST_F(SdlPlatformTest, AButtonLetGoWhileMinimisedDoesNotCostTheNextClick) {
    const Heard& heard = listenToTouches();
    bool sdlHeld = false;
    bool reallyHeld = false;
    // Replaces the fixture's queries, so m_leftHeld plays no part here and the two answers can
    // differ. They refer to local variables, so the loop must not turn once this test has
    // returned.
    m_platform->setButtonQueries({[&] { return sdlHeld ? SDL_BUTTON_LMASK : 0u; },
                                  [&] { return reallyHeld ? SDL_BUTTON_LMASK : 0u; }});
    enum class After { ClickAfterMoving, ClickWithoutMoving, Drag, HeldThroughTheRestore };
    struct Case {
        After after;
        const char* phases;
        bool click;
    };
    // For both clicks the lone release has to supply the beginning and the end. The drag begins at
    // its first motion with the button really down, moves once and ends too far away to click.
    const Case cases[] = {{After::ClickAfterMoving, "be", true},
                          {After::ClickWithoutMoving, "be", true},
                          {After::Drag, "bme", false},
                          {After::HeldThroughTheRestore, "", false}};
    for (const Case& c : cases) {
        const int name = static_cast<int>(c.after);
        m_heard = Heard{};
        sdlHeld = reallyHeld = true;
        pushMouse(SDL_MOUSEBUTTONDOWN, 90, 160);
        pushMotion(120, 100, true);
        pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
        pushWindow(SDL_WINDOWEVENT_MINIMIZED);
        drain();
        ASSERT_EQ(heard.phases, "bmc") << name;
        // Let go while minimised (unless still held), then the window comes back.
        reallyHeld = c.after == After::HeldThroughTheRestore;
        pushWindow(SDL_WINDOWEVENT_RESTORED);
        pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
        drain();
        // Drops whatever the restore itself caused, so that only the case's own events are
        // compared.
        m_heard = Heard{};
        switch (c.after) {
        case After::ClickAfterMoving:
            pushMotion(50, 50, true);
            [[fallthrough]];
        case After::ClickWithoutMoving:
            // SDL drops the press; only the release arrives.
            sdlHeld = false;
            pushMouse(SDL_MOUSEBUTTONUP, 50, 50);
            break;
        case After::Drag:
            pushMotion(60, 60, true);
            // The queries are asked when an event is handled. Without this drain the motion to
            // (60, 60) would already find the button down and begin the touch, giving one move too
            // many.
            drain();
            reallyHeld = true; // pressed: SDL drops it
            pushMotion(80, 80, true);
            pushMotion(100, 100, true);
            // Handles both motions while the button is still down, before the next line lets it
            // go.
            drain();
            sdlHeld = reallyHeld = false;
            pushMouse(SDL_MOUSEBUTTONUP, 100, 100);
            break;
        case After::HeldThroughTheRestore:
            // The cancelled drag's own release, after the window came back: nothing to act on.
            pushMotion(50, 50, true);
            sdlHeld = reallyHeld = false;
            pushMouse(SDL_MOUSEBUTTONUP, 50, 50);
            break;
        }
        drain();
        EXPECT_EQ(heard.phases, c.phases) << name;
        EXPECT_EQ(heard.click, c.click) << name;
        EXPECT_EQ(Director::getInstance().getEventDispatcher().getActiveTouchCount(), 0u) << name;
        // And the click after it is an ordinary one.
        m_heard = Heard{};
        // Nothing remembered from the case may swallow or double a full press and release.
        pushMouse(SDL_MOUSEBUTTONDOWN, 40, 40);
        pushMouse(SDL_MOUSEBUTTONUP, 40, 40);
        drain();
        EXPECT_EQ(heard.phases, "be") << name;
        EXPECT_TRUE(heard.click) << name;
    }
}

TEST_F(SdlPlatformTest, F11TogglesFullscreenAndTellsTheApplication) {
    const std::vector<bool>& told = m_fullscreenTold;
    std::vector<KeyCode> pressed;
    EventListenerKeyboard* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode code, Event*) { pressed.push_back(code); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, m_scene);
    pushKey(SDLK_F11);
    drain();
    // Without a callback there was no switch to fullscreen, and nothing further to check.
    if (told.empty()) GTEST_SKIP() << "this video driver has no fullscreen";
    EXPECT_EQ(told, (std::vector<bool>{true}));
    EXPECT_TRUE(m_platform->isFullscreen());
    pushKey(SDLK_F11);
    pushKey(SDLK_F11, 1); // a held key does not toggle again
    drain();
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_FALSE(m_platform->isFullscreen());
    EXPECT_TRUE(pressed.empty()); // the game never sees F11
}

TEST_F(SdlPlatformTest, DigitKeysReachTheGameAndHeldArrowsRepeat) {
    std::vector<KeyCode> pressed;
    EventListenerKeyboard* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode code, Event*) { pressed.push_back(code); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, m_scene);
    pushKey(SDLK_1);
    pushKey(SDLK_KP_2);
    pushKey(SDLK_3);
    pushKey(SDLK_3, 1);
    pushKey(SDLK_LEFT);
    pushKey(SDLK_LEFT, 1);
    drain();
    // Six keys pushed, five heard: the repeated 3 is dropped while the repeated arrow comes
    // through. The keypad's 2 is the same key as the one in the digit row.
    EXPECT_EQ(pressed, (std::vector<KeyCode>{KeyCode::Digit1, KeyCode::Digit2, KeyCode::Digit3,
                                             KeyCode::LeftArrow, KeyCode::LeftArrow}));
}

TEST_F(SdlPlatformTest, KeysCarryTheModifiersTheyWerePressedWith) {
    std::vector<std::pair<KeyCode, KeyModifiers>> pressed;
    std::vector<std::pair<KeyCode, KeyModifiers>> released;
    EventListenerKeyboard* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode code, Event* event) {
        pressed.emplace_back(code, EventKeyboard::modifiersOf(event));
    };
    keys->onKeyReleased = [&](KeyCode code, Event* event) {
        released.emplace_back(code, EventKeyboard::modifiersOf(event));
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, m_scene);
    pushKey(SDLK_TAB);
    pushKey(SDLK_TAB, 0, KMOD_LSHIFT);
    pushKey(SDLK_TAB, 0, KMOD_RSHIFT | KMOD_NUM); // Num Lock is no modifier of ours
    pushKey(SDLK_RETURN, 0, KMOD_LCTRL | KMOD_RALT);
    drain();
    const KeyModifiers none;
    const KeyModifiers shift{.shift = true};
    const std::vector<std::pair<KeyCode, KeyModifiers>> expected{
        {KeyCode::Tab, none},
        {KeyCode::Tab, shift},
        {KeyCode::Tab, shift},
        {KeyCode::Return, KeyModifiers{.control = true, .alt = true}}};
    // Left and right Shift give the same modifier, and Num Lock leaves no trace.
    EXPECT_EQ(pressed, expected);
    EXPECT_EQ(released, expected);
}

TEST(SdlPlatformSizes, FrameBeyondTheApplicationsShapesKeepsTheNearestShape) {
    struct Case {
        int w, h;
        Size expected;
    };
    // The limits are width over height, 3/7 to 3/4. Too wide keeps the height, 900 × 0.75 = 675;
    // too thin keeps the width, 300 × 7 / 3 = 700. At 450 × 1000 the ratio 0.45 lies between them.
    const Case cases[] = {
        {600, 800, Size(600, 800)},   // 3:4, the widest allowed
        {1600, 900, Size(675, 900)},  // landscape: the widest shape, bars beside it
        {300, 1000, Size(300, 700)},  // thinner than 3:7: the thinnest shape, bars above and below
        {450, 1000, Size(450, 1000)}, // in between: the window itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlPlatform::frameWithin(c.w, c.h, 3.0f / 7.0f, 0.75f), c.expected) << c.w << "x" << c.h;
    // Limits of zero mean no limit, so the whole window is the frame.
    EXPECT_EQ(SdlPlatform::frameWithin(1600, 900, 0.0f, 0.0f), Size(1600, 900));
}

// A picture of one colour, written as PNG into the temporary directory.
std::string solidPicture(const char* name, Uint8 r, Uint8 g, Uint8 b) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failed write the test is marked as failed and the caller still gets the path.
    EXPECT_EQ(IMG_SavePNG(surface.get(), path.c_str()), 0);
    return path;
}

TEST_F(SdlPlatformTest, TheWindowIconComesFromAPictureFile) {
    EXPECT_TRUE(m_platform->setWindowIcon(solidPicture("qbp_icon_test.png", 90, 160, 60)));
    // A file that cannot be loaded is reported by the return value together with an error text.
    EXPECT_FALSE(m_platform->setWindowIcon("/nonexistent/icon.png"));
    EXPECT_FALSE(m_platform->getError().empty());
}

TEST(SdlPlatformBorders, BeyondTheApplicationsShapesTheBordersShowTheBackdrop) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Director::getInstance().reset();
    {
        SdlPlatform::Config config{320, 320, "Wide", true};
        // The height stays 320, the width becomes 320 × 9 / 16 = 180, and (320 - 180) / 2 = 70.
        // The shape limit has to be in the config before the platform is made, so this test does
        // not use the fixture.
        config.maxAspect = 9.0f / 16.0f; // a square window: a 180 × 320 frame, 70 pixels each side
        SdlPlatform platform(config);
        if (!platform.open()) GTEST_SKIP() << "no SDL video: " << platform.getError();
        SdlPlatform::Callbacks callbacks;
        callbacks.launched = [] {
            Director& director = Director::getInstance();
            director.setDesignResolutionSize(90, 160, ResolutionPolicy::FixedHeight);
            director.runWithScene(Scene::create());
            return true;
        };
        ASSERT_TRUE(platform.launch(callbacks));
        EXPECT_EQ(Director::getInstance().getWinSize(), Size(90, 160));
        EXPECT_EQ(platform.getRenderer()->getViewportX(), 70);
        EXPECT_FALSE(platform.setBackdrop("/nonexistent/backdrop.png"));
        {
            const std::string text =
                (std::filesystem::temp_directory_path() / "qbp_backdrop_text.png").string();
            // The stream is a temporary, so the file is written and closed by the end of this
            // statement, before setBackdrop reads it. A file that exists but is no picture must be
            // refused just like a missing one.
            std::ofstream(text) << "not a picture";
            EXPECT_FALSE(platform.setBackdrop(text));
            std::remove(text.c_str());
        }
        ASSERT_TRUE(platform.setBackdrop(solidPicture("qbp_backdrop_test.png", 200, 100, 50)));
        for (int i = 0; i < 3; ++i)
            platform.runOnce(0.0);
        // Reads one pixel of what was drawn; the 4 is the length in bytes of a row of one RGBA
        // pixel. The alpha is left out of the comparison.
        auto pixelAt = [&](int x, int y) {
            Uint8 rgba[4] = {0, 0, 0, 0};
            const SDL_Rect one{x, y, 1, 1};
            SDL_RenderReadPixels(platform.getRenderer()->getSdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, rgba,
                                 4);
            return std::vector<int>{rgba[0], rgba[1], rgba[2]};
        };
        // Darkened to 150/255, in both borders.
        EXPECT_EQ(pixelAt(10, 160), (std::vector<int>{117, 58, 29}));
        EXPECT_EQ(pixelAt(310, 10), (std::vector<int>{117, 58, 29}));
        // The same order as in TearDown: the platform is a local of this block and is destroyed
        // after both.
        ReleasePool::getInstance().drain();
        Director::getInstance().reset();
    }
}

TEST_F(SdlPlatformTest, QuitEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(m_platform->runOnce(0.0));
    // The quit event was already taken by the turn above, so run() can return only because the
    // platform remembers it. Otherwise this call would never end.
    EXPECT_EQ(m_platform->run(), 0);
}

} // namespace
} // namespace engine
