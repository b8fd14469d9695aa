// Saves a frame of every popup at rest and in the middle of its animation, at the three screen shapes
// the game is laid out for, for a person to look at (QBP_POPUP_FRAMES names the folder; the default
// is one under the system's temporary folder). The check is only that each picture was written.
#include "tests/game/GameScreenFixture.h"
#include "app/ButtonScaleChild.h"
#include "popups/PopupOutOfMove.h"
#include "popups/PopupPause.h"
#include "popups/PopupRateNow.h"
#include "popups/PopupWatchVideo.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using PopupFixture = gametest::GameScreenFixture;

std::filesystem::path frameDir() {
    const char* dir = std::getenv("QBP_POPUP_FRAMES");
    std::filesystem::path path =
        dir != nullptr ? dir : std::filesystem::temp_directory_path() / "qbp-popup-frames";
    std::filesystem::create_directories(path);
    return path;
}

std::string shapeName(const engine::Size& pixels) {
    return std::to_string(std::lround(pixels.width)) + "x" + std::to_string(std::lround(pixels.height));
}

class PopupFramesTest : public PopupFixture, public ::testing::WithParamInterface<engine::Size> {
protected:
    void save(const std::string& name) {
        const auto path = frameDir() / (name + "_" + shapeName(GetParam()) + ".png");
        ASSERT_TRUE(m_game.saveFrame(path.string())) << path;
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
    }
};

TEST_P(PopupFramesTest, EveryPopupAtRestAndInItsAnimation) {
    m_game.options().screenPixels = GetParam();
    bootOneDropFromOutOfMoves(RewardVideoMode::Completed);
    tap(hud()->getPauseButton());
    m_game.advance(0.15);
    save("pause-opening");
    m_game.advance(0.5);
    save("pause");
    tap(scene()->getPopupPause()->getResumeButton());
    m_game.advance(0.15);
    save("pause-closing");
    m_game.advance(0.5);

    runOutOfMoves();
    m_game.advance(0.15);
    save("continue-opening");
    m_game.advance(1.5);
    save("continue");
    tap(scene()->getPopupWatchVideo()->getWatchButton());
    m_game.advance(0.8);
    save("video-screen");
    m_game.advance(2.0);
    save("continued-game");

    // Out of moves again: the continue is used; the rate request (a first best over 500) and the
    // summary follow.
    storage::UserDefaultEnc::getInstance()->setStringForKey("hs", "0");
    hud()->setCurrentScore(560);
    scene()->eventGameOver(nullptr);
    m_game.advance(0.2);
    save("rate-opening");
    m_game.advance(0.6);
    save("rate");
    tap(scene()->getPopupRateNow()->getCloseButton());
    m_game.advance(0.15);
    save("rate-closing");
    ASSERT_TRUE(m_game.advanceUntil([&] { return scene()->getPopupOutOfMove()->isVisible(); }, 2.0));
    m_game.advance(0.1);
    save("summary-fading-in");
    m_game.advance(0.6);
    save("summary");
    m_game.touchDown(m_game.centreOf(scene()->getPopupOutOfMove()->getPreviewButton()));
    m_game.advance(1.0);
    save("summary-preview-held");
    m_game.touchUp(m_game.centreOf(scene()->getPopupOutOfMove()->getPreviewButton()));
    m_game.step();
}

INSTANTIATE_TEST_SUITE_P(Shapes, PopupFramesTest,
                         ::testing::Values(engine::Size{1080.0f, 1920.0f}, engine::Size{1536.0f, 2048.0f},
                                           engine::Size{1080.0f, 2340.0f}),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return std::string("s") + std::to_string(std::lround(info.param.width)) + "x" +
                                    std::to_string(std::lround(info.param.height));
                         });

} // namespace
