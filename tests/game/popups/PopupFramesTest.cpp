// Every popup of the game screen at rest and in the middle of its animation, at the three screen
// shapes, against the reference pictures of tests/reference/popups/.
#include "app/ButtonScaleChild.h"
#include "popups/PopupOutOfMove.h"
#include "popups/PopupPause.h"
#include "popups/PopupRateNow.h"
#include "popups/PopupWatchVideo.h"
#include "storage/UserDefaultEnc.h"
#include "tests/game/GameScreenFixture.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/ScreenShapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using PopupFixture = gametest::GameScreenFixture;

class PopupFramesTest : public PopupFixture, public ::testing::WithParamInterface<qbp_test::ScreenShape> {
protected:
    // The shape's name is appended, so "pause" is looked up as "popups/pause-" plus that name and
    // each shape needs its own picture. A mismatch is a non-fatal failure: the walk goes on and
    // one run reports every differing frame.
    void expectFrame(const std::string& name) {
        EXPECT_TRUE(qbp_test::frameMatchesReference(m_game, "popups/" + name + "-" + GetParam().name));
    }
};

// One continuous session: each picture depends on all the taps and time before it, so a changed
// advance also shifts the frames after it.
TEST_P(PopupFramesTest, EveryPopupAtRestAndInItsAnimation) {
    m_game.options().screenPixels = GetParam().pixels;
    bootOneDropFromOutOfMoves(RewardVideoMode::Completed);
    tap(hud()->getPauseButton());
    m_game.advance(0.15);
    expectFrame("pause-opening");
    // 0.15 + 0.5 = 0.65 s after the tap, when the opening has come to rest.
    m_game.advance(0.5);
    expectFrame("pause");
    tap(scene()->getPopupPause()->getResumeButton());
    m_game.advance(0.15);
    expectFrame("pause-closing");
    m_game.advance(0.5);

    runOutOfMoves();
    m_game.advance(0.15);
    expectFrame("continue-opening");
    m_game.advance(1.5);
    expectFrame("continue");
    // 0.15 + 1.5 + 2.0 = 3.65 s after the moves ran out, with the countdown under way.
    m_game.advance(2.0);
    expectFrame("continue-countdown");
    tap(scene()->getPopupWatchVideo()->getWatchButton());
    m_game.advance(0.8);
    expectFrame("video-screen");
    m_game.advance(2.0);
    expectFrame("continued-game");

    // Out of moves again: the continue is used; the rate request (a first best over 500) and the
    // summary follow.
    storage::UserDefaultEnc::getInstance()->setStringForKey("hs", "0");
    // With a stored best of 0, 560 asks for a rating every time; over an earlier best the request
    // would hang on a random coin.
    hud()->setCurrentScore(560);
    scene()->eventGameOver(nullptr);
    m_game.advance(0.2);
    expectFrame("rate-opening");
    m_game.advance(0.6);
    expectFrame("rate");
    tap(scene()->getPopupRateNow()->getCloseButton());
    m_game.advance(0.15);
    expectFrame("rate-closing");
    // Waiting for the summary itself makes the 0.1 s below count from its appearance, not from the
    // rate popup's close.
    ASSERT_TRUE(m_game.advanceUntil([&] { return scene()->getPopupOutOfMove()->isVisible(); }, 2.0));
    m_game.advance(0.1);
    expectFrame("summary-fading-in");
    m_game.advance(0.6);
    expectFrame("summary");
    // The touch stays down through the picture, as the preview lasts only while held.
    m_game.touchDown(m_game.centreOf(scene()->getPopupOutOfMove()->getPreviewButton()));
    m_game.advance(1.0);
    expectFrame("summary-preview-held");
    m_game.touchUp(m_game.centreOf(scene()->getPopupOutOfMove()->getPreviewButton()));
    m_game.step();
}

INSTANTIATE_TEST_SUITE_P(Shapes, PopupFramesTest, QBP_SCREEN_SHAPES);

} // namespace
