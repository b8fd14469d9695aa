// The game played with a gamepad alone, in a real SDL window (SDL's dummy video driver) with SDL's
// virtual game controller plugged in after the window opened: its buttons go through SDL's own
// joystick and game controller events into the platform, as a real controller's do. A first
// launch's whole tutorial and the first classic game's first move; the controller pulled out and
// plugged in again. Each test has its own data directory.
#include "app/GameApp.h"
#include "board/LayerGameplay.h"
#include "desktop/DesktopWindow.h"
#include "desktop/GameSession.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/LayerTutorial.h"
#include "gameplay/SceneTutorial.h"
#include "gameplay/TutorialBoards.h"
#include "popups/PopupPause.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

class GamepadPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        // SDL hands controller events only to a window with the keyboard focus, which the dummy
        // driver's hidden window never gets.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        m_dataDir =
            std::filesystem::temp_directory_path() /
            ("qbp_gamepad_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);

        engine::Director::getInstance().reset();
        engine::SdlPlatform::Config config = desktop::DesktopWindow::config(GameApp::kWindowTitle);
        config.width = 640;
        config.height = 1136;
        config.hidden = true;
        config.requireDisplay = false;
        m_platform = std::make_unique<engine::SdlPlatform>(config);
        if (!m_platform->open()) GTEST_SKIP() << "no SDL video: " << m_platform->getError();
        desktop::SessionConfig session;
        session.dataDir = m_dataDir.string();
        session.seed = 5u;
        m_session = std::make_unique<desktop::GameSession>(session);
        ASSERT_FALSE(m_session->getResourceRoot().empty());
        ASSERT_TRUE(m_platform->launch(engine::SdlPlatform::callbacksFor(m_session->app())));
    }
    void TearDown() override {
        unplug();
        m_session.reset();
        engine::ReleasePool::getInstance().drain();
        engine::Director::getInstance().reset();
        m_platform.reset();
        std::filesystem::remove_all(m_dataDir);
    }

    // Plugs in a virtual controller with every button and axis of SDL's game controller layout.
    void plugIn() {
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                     SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        m_pad = SDL_JoystickOpen(device);
        ASSERT_NE(m_pad, nullptr) << SDL_GetError();
        ASSERT_TRUE(runUntil([this] { return m_platform->getGamepadCount() == 1; }));
    }
    void unplug() {
        if (!m_pad) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(m_pad);
        SDL_JoystickClose(m_pad);
        m_pad = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

    // Runs the window's loop until `done` holds; false after 20 seconds of waiting.
    bool runUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            if (std::chrono::steady_clock::now() > end || !m_platform->runOnce(0.005)) return false;
        } while (!done());
        return true;
    }
    // Presses and lets go of a button; the virtual controller's state is read as SDL pumps events.
    void press(SDL_GameControllerButton button) {
        // SDL's virtual controller numbers its buttons in the game controller layout's order.
        ASSERT_EQ(SDL_JoystickSetVirtualButton(m_pad, button, SDL_PRESSED), 0);
        for (int i = 0; i < 3; ++i)
            m_platform->runOnce(0.0);
        ASSERT_EQ(SDL_JoystickSetVirtualButton(m_pad, button, SDL_RELEASED), 0);
        for (int i = 0; i < 3; ++i)
            m_platform->runOnce(0.0);
    }

    SceneGameplay* game() const {
        return dynamic_cast<SceneGameplay*>(engine::Director::getInstance().getRunningScene());
    }
    TableCom* table() const {
        return game() && game()->getGameLayer() ? game()->getGameLayer()->getTable() : nullptr;
    }
    // Every held block has come to rest in its slot and the screen takes input.
    bool blocksAtRest() const {
        if (!table() || table()->getBlocks().size() != 3 ||
            !engine::Director::getInstance().getEventDispatcher().isEnabled())
            return false;
        for (BlockCom* block : table()->getBlocks()) {
            engine::Node* node = block->getOwner();
            if (node->getNumberOfRunningActions() != 0 || !block->getRenderer() ||
                block->getRenderer()->getNumberOfRunningActions() != 0 ||
                node->getPosition() != block->getStartPosOwner())
                return false;
        }
        return true;
    }
    // With a block held, the d-pad takes its ghost to offset (column, row), then A places it.
    void moveHeldTo(int column, int row) {
        engine::Node* held = table()->getDraggedNode();
        ASSERT_NE(held, nullptr);
        core::GridPoint at = table()->snapOffset(table()->liftedPosition(held));
        for (; at.x < column; ++at.x)
            press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        for (; at.x > column; --at.x)
            press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        for (; at.y < row; ++at.y)
            press(SDL_CONTROLLER_BUTTON_DPAD_UP);
        for (; at.y > row; --at.y)
            press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        const core::GridPoint ghost = table()->snapOffset(table()->liftedPosition(held));
        EXPECT_EQ(ghost.x, column);
        EXPECT_EQ(ghost.y, row);
        press(SDL_CONTROLLER_BUTTON_A);
        EXPECT_EQ(table()->getDraggedNode(), nullptr);
    }

    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::SdlPlatform> m_platform;
    std::unique_ptr<desktop::GameSession> m_session;
    SDL_Joystick* m_pad = nullptr;
};

TEST_F(GamepadPlayTest, AFirstLaunchPlaysTheWholeTutorialAndAMoveWithTheGamepadAlone) {
    plugIn();
    auto tutorial = [] {
        return dynamic_cast<SceneTutorial*>(engine::Director::getInstance().getRunningScene());
    };
    auto scriptedStepReady = [&](TutorialStep step) {
        return tutorial() && tutorial()->getCurrentTutorialStep() == step &&
               !tutorial()->getTutorialLayer()->isInTransition() && blocksAtRest();
    };
    for (TutorialStep step : {kTutorialStepFirst, kTutorialStepSecond}) {
        ASSERT_TRUE(runUntil([&] { return scriptedStepReady(step); })) << step;
        // Y picks the next block that may move: the step's key block, the others stay dimmed.
        press(SDL_CONTROLLER_BUTTON_Y);
        const int slot = tutorial::keySlot(step);
        ASSERT_EQ(table()->getDraggedNode(),
                  table()->getBlocks()[static_cast<std::size_t>(slot)]->getOwner());
        const tutorial::KeyPlace place = tutorial::keyPlace(step);
        moveHeldTo(place.column, place.row);
        EXPECT_TRUE(table()->getBlocks()[static_cast<std::size_t>(slot)]->getIsReadyToRelease()) << step;
    }
    ASSERT_TRUE(runUntil([&] {
        return tutorial() && tutorial()->getCurrentTutorialStep() == kTutorialStepFinished && blocksAtRest();
    }));
    EXPECT_EQ(game()->getHud()->getCurrentScore(), 0);

    // The first classic game: the d-pad alone picks the first square and puts it into the cross's
    // hole, which clears two rows and two columns.
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(table()->getDraggedNode(), table()->getBlocks()[0]->getOwner());
    moveHeldTo(4, 9);
    EXPECT_EQ(game()->getHud()->getCurrentScore(), 44);

    // Start opens the pause menu and B, the back key, closes it again.
    ASSERT_TRUE(runUntil([&] { return blocksAtRest(); }));
    press(SDL_CONTROLLER_BUTTON_START);
    PopupPause* pause = game()->getPopupPause();
    ASSERT_TRUE(runUntil([&] { return pause->isVisible() && !pause->isShowing(); }));
    press(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(runUntil([&] { return !pause->isVisible(); }));
}

TEST_F(GamepadPlayTest, AControllerPulledOutLetsGoOfItsDirectionAndOnePluggedInAgainPlays) {
    plugIn();
    ASSERT_TRUE(runUntil([&] { return blocksAtRest() && game()->getGameLayer() != nullptr; }));
    // The left stick held right picks up a block and moves its ghost on by itself (the repeat).
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(m_pad, SDL_CONTROLLER_AXIS_LEFTX, 32767), 0);
    ASSERT_TRUE(runUntil([&] { return table()->getDraggedNode() != nullptr; }));
    engine::Node* held = table()->getDraggedNode();
    const int start = table()->snapOffset(table()->liftedPosition(held)).x;
    ASSERT_TRUE(runUntil([&] { return table()->snapOffset(table()->liftedPosition(held)).x > start; }));

    unplug();
    ASSERT_TRUE(runUntil([&] { return m_platform->getGamepadCount() == 0; }));
    // Let go: nothing moves the ghost any more.
    const int stopped = table()->snapOffset(table()->liftedPosition(held)).x;
    for (int i = 0; i < 100; ++i)
        m_platform->runOnce(0.01);
    EXPECT_EQ(table()->snapOffset(table()->liftedPosition(held)).x, stopped);

    plugIn();
    press(SDL_CONTROLLER_BUTTON_B); // puts the block back
    EXPECT_EQ(table()->getDraggedNode(), nullptr);
}

} // namespace
