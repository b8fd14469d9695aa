// The game in a real SDL window (SDL's dummy video driver, which accepts pushed events), played
// through SDL's own events: mouse clicks and drags on the held blocks, F11 kept across launches,
// and the window's limits. Each test has its own data directory.
#include "app/ButtonScaleChild.h"
#include "app/GameApp.h"
#include "app/PopupConfirmQuit.h"
#include "app/SceneMainMenu.h"
#include "app/SoundManager.h"
#include "app/ToggleButton.h"
#include "board/LayerGameplay.h"
#include "desktop/DesktopWindow.h"
#include "desktop/GameSession.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "gameplay/LayerGameplayUI.h"
#include "gameplay/SceneGameplay.h"
#include "popups/PopupPause.h"
#include "storage/GameSettings.h"
#include "storage/SettingsCatalogue.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

class WindowedGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        m_dataDir =
            std::filesystem::temp_directory_path() /
            ("qbp_window_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
    }
    void TearDown() override {
        close();
        std::filesystem::remove_all(m_dataDir);
    }

    // Opens a 640 × 1136 window (one pixel per design unit) and starts the game in it.
    void open() {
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
        session.seed = 11u;
        m_session = std::make_unique<desktop::GameSession>(session);
        ASSERT_FALSE(m_session->getResourceRoot().empty());
        // A player past the tutorial: the loading bar leads into the classic game.
        storage::storeTutorialStep(storage::kTutorialFinishedStep);
        ASSERT_TRUE(m_platform->launch(desktop::DesktopWindow::rememberingFullscreen(
            engine::SdlPlatform::callbacksFor(m_session->app()))));
        EXPECT_TRUE(desktop::DesktopWindow::dress(*m_platform, m_session->getResourceRoot()));
    }
    void close() {
        m_session.reset(); // writes the settings out
        engine::ReleasePool::getInstance().drain();
        engine::Director::getInstance().reset();
        m_platform.reset();
    }

    // Handles what is queued, then runs the window's loop until `done` holds; false after 20
    // seconds of waiting.
    bool runUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            if (std::chrono::steady_clock::now() > end || !m_platform->runOnce(0.005)) return false;
        } while (!done());
        return true;
    }
    LayerGameplay* layer() const {
        auto* scene = dynamic_cast<SceneGameplay*>(engine::Director::getInstance().getRunningScene());
        return scene ? scene->getGameLayer() : nullptr;
    }
    long score() const {
        return dynamic_cast<SceneGameplay*>(engine::Director::getInstance().getRunningScene())
            ->getHud()
            ->getCurrentScore();
    }
    // Every held block has come to rest in its slot.
    bool blocksAtRest() const {
        if (!layer() || layer()->getTable()->getBlocks().size() != 3) return false;
        return std::all_of(layer()->getTable()->getBlocks().begin(), layer()->getTable()->getBlocks().end(),
                           [](BlockCom* block) {
                               engine::Node* node = block->getOwner();
                               return node->getNumberOfRunningActions() == 0 && block->getRenderer() &&
                                      block->getRenderer()->getNumberOfRunningActions() == 0 &&
                                      node->getPosition() == block->getStartPosOwner();
                           });
    }
    // Where a design point is in the window (y down).
    static SDL_Point pixel(const engine::Vec2& design) {
        return SDL_Point{static_cast<int>(std::lround(design.x)),
                         static_cast<int>(std::lround(1136.0f - design.y))};
    }
    void pushButton(Uint32 type, const engine::Vec2& at) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = pixel(at).x;
        event.button.y = pixel(at).y;
        event.button.windowID = SDL_GetWindowID(m_platform->getWindow());
        SDL_PushEvent(&event);
    }
    void pushMotion(const engine::Vec2& at) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = pixel(at).x;
        event.motion.y = pixel(at).y;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.windowID = SDL_GetWindowID(m_platform->getWindow());
        SDL_PushEvent(&event);
    }
    void pushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        SDL_PushEvent(&event);
    }
    // The on-screen centre of the rightmost cell of the block in `slot`.
    engine::Vec2 rightmostCell(int slot) const {
        BlockCom* block = layer()->getTable()->getBlocks().at(static_cast<std::size_t>(slot));
        engine::Node* node = block->getOwner();
        engine::Node* renderer = block->getRenderer();
        engine::Vec2 best{-1e9f, 0};
        for (engine::Node* cell : renderer->getChildren()) {
            const engine::Vec2 at = node->getParent()->convertToWorldSpace(
                node->getPosition() + renderer->getPosition() + cell->getPosition() * renderer->getScale());
            if (at.x > best.x) best = at;
        }
        return best;
    }

    std::filesystem::path m_dataDir;
    std::unique_ptr<engine::SdlPlatform> m_platform;
    std::unique_ptr<desktop::GameSession> m_session;
};

TEST_F(WindowedGameTest, AMouseClickOrALostFocusChangesNothingAndADragLandsTheGrabbedCellUnderTheCursor) {
    open();
    ASSERT_TRUE(runUntil([this] { return blocksAtRest(); }));
    TableCom* table = layer()->getTable();
    const std::string board =
        core::TableMatrix::convertMatrixToString(table->getBoard()->getMatrix()->getRows());
    // Clicks on each slot: every block goes back, the board and the score stay.
    for (int slot = 0; slot < 3; ++slot) {
        engine::Node* node = table->getBlocks()[static_cast<std::size_t>(slot)]->getOwner();
        pushButton(SDL_MOUSEBUTTONDOWN, layer()->slotCentre(slot));
        ASSERT_TRUE(runUntil([&] { return table->getDraggedNode() == node; }));
        pushButton(SDL_MOUSEBUTTONUP, layer()->slotCentre(slot) + engine::Vec2{2, 1});
        ASSERT_TRUE(runUntil([&] { return table->getDraggedNode() == nullptr && blocksAtRest(); }));
    }
    // A drag cut short by the window losing the focus: the block goes back too.
    pushButton(SDL_MOUSEBUTTONDOWN, layer()->slotCentre(1));
    pushMotion(layer()->slotCentre(1) + engine::Vec2{40, 300});
    pushMotion(layer()->slotCentre(1) + engine::Vec2{60, 400});
    ASSERT_TRUE(runUntil([&] { return table->getDraggedNode() != nullptr; }));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = SDL_GetWindowID(m_platform->getWindow());
    SDL_PushEvent(&focus);
    pushButton(SDL_MOUSEBUTTONUP, layer()->slotCentre(1) + engine::Vec2{60, 400});
    ASSERT_TRUE(runUntil([&] { return table->getDraggedNode() == nullptr && blocksAtRest(); }));
    EXPECT_EQ(core::TableMatrix::convertMatrixToString(table->getBoard()->getMatrix()->getRows()), board);
    EXPECT_EQ(score(), 0);
    for (BlockCom* block : table->getBlocks())
        EXPECT_FALSE(block->getIsReadyToRelease());

    // The first block, grabbed by its rightmost cell and let go over board position (row 10,
    // column 7): that cell lands there, the rest of the block to its left and below.
    BlockCom* block = table->getBlocks()[0];
    const core::LimitCoordinates limits = block->getLimits();
    const engine::Vec2 grab = rightmostCell(0);
    const engine::Vec2 target = layer()->convertToWorldSpace(table->calculateNodePosition(10, 7));
    pushButton(SDL_MOUSEBUTTONDOWN, grab);
    for (int i = 1; i <= 8; ++i)
        pushMotion(grab + (target - grab) * (static_cast<float>(i) / 8.0f));
    pushButton(SDL_MOUSEBUTTONUP, target);
    ASSERT_TRUE(runUntil([&] { return table->getDraggedNode() == nullptr; }));
    ASSERT_TRUE(block->getIsReadyToRelease());
    EXPECT_TRUE(table->getBoard()->existCellAt(10, 7));
    // The grabbed (rightmost) cell sits on column 7, so the block's left edge is its width away.
    const int width = limits.right.x - limits.left.x;
    for (int col = 0; col < 7 - width; ++col)
        EXPECT_FALSE(table->getBoard()->existCellAt(10, col)) << col;
    EXPECT_GT(score(), 0);
}

TEST_F(WindowedGameTest, F11FullscreenIsKeptForTheNextLaunchAndTheWindowHasItsLimits) {
    open();
    int minW = 0;
    int minH = 0;
    SDL_GetWindowMinimumSize(m_platform->getWindow(), &minW, &minH);
    EXPECT_EQ(minW, desktop::DesktopWindow::kMinWidth);
    EXPECT_EQ(minH, desktop::DesktopWindow::kMinHeight);
    EXPECT_FALSE(m_platform->isFullscreen());
    pushKey(SDLK_F11);
    ASSERT_TRUE(runUntil([this] { return m_platform->isFullscreen(); }));
    EXPECT_TRUE(storage::readFlag(storage::settings::kDesktopFullscreen));
    close();

    open();
    EXPECT_TRUE(m_platform->isFullscreen());
    pushKey(SDLK_F11);
    ASSERT_TRUE(runUntil([this] { return !m_platform->isFullscreen(); }));
    close();
    open();
    EXPECT_FALSE(m_platform->isFullscreen());
}

// Through the window's own mouse and key events: the pause menu's sound switch and home button,
// the back key on the main menu and YES. The window's loop ends by itself, and the switch is already
// in the settings file when it has, before the session is closed.
TEST_F(WindowedGameTest, HomeThenTheBackKeyAndYesEndTheLoopWithTheSettingsOnDisk) {
    open();
    ASSERT_TRUE(runUntil([this] { return blocksAtRest(); }));
    auto* game = dynamic_cast<SceneGameplay*>(engine::Director::getInstance().getRunningScene());
    ASSERT_NE(game, nullptr);
    auto click = [this](const engine::Node* node) {
        const engine::Vec2 at = engine::HeadlessDriver::worldCenterOf(node);
        pushButton(SDL_MOUSEBUTTONDOWN, at);
        pushButton(SDL_MOUSEBUTTONUP, at);
    };
    PopupPause* pause = game->getPopupPause();
    click(game->getHud()->getPauseButton());
    ASSERT_TRUE(runUntil([&] { return pause->isVisible() && !pause->isShowing(); }));
    click(pause->getSoundToggle());
    ASSERT_TRUE(runUntil([] { return !SoundManager::getInstance()->getCanPlaySoundEffect(); }));
    click(pause->getHomeButton());
    SceneMainMenu* menu = nullptr;
    ASSERT_TRUE(runUntil([&] {
        menu = dynamic_cast<SceneMainMenu*>(engine::Director::getInstance().getRunningScene());
        return menu != nullptr && engine::Director::getInstance().getEventDispatcher().isEnabled();
    }));

    pushKey(SDLK_ESCAPE);
    PopupConfirmQuit* quit = menu->getPopupConfirmQuit();
    ASSERT_TRUE(runUntil([&] { return quit->isVisible() && !quit->isShowing(); }));
    click(quit->getYesButton());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m_platform->runOnce(0.005))
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "the loop goes on after YES";
    EXPECT_TRUE(engine::Director::getInstance().isEnded());

    std::ifstream file(m_dataDir / "store.kv");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("can_play_sound_effect\tMA==\n"), std::string::npos) << text.str();
}

} // namespace
