// The notice toast over the summary at the three screen shapes against the reference pictures of
// tests/reference/notice/: a one-line notice and the leaderboard's list of several lines.
#include "tests/game/GameScreenFixture.h"

#include "popups/PopupOutOfMove.h"
#include "storage/UserDefaultEnc.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/ScreenShapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NoticeToastFramesTest : public gametest::GameScreenFixture,
                              public ::testing::WithParamInterface<qbp_test::ScreenShape> {
protected:
    void expectFrame(const std::string& name) {
        EXPECT_TRUE(qbp_test::frameMatchesReference(m_game, "notice/" + name + "-" + GetParam().name));
    }
};

TEST_P(NoticeToastFramesTest, AShortAndALongNoticeOverTheSummary) {
    m_game.options().screenPixels = GetParam().pixels;
    ASSERT_TRUE(m_game.boot());
    m_game.advance(1.5);
    storage::UserDefaultEnc::getInstance()->setStringForKey("hs", "1200");
    hud()->setCurrentScore(80);
    scene()->eventGameOver(nullptr);
    m_game.advance(1.5);
    ASSERT_TRUE(scene()->getPopupOutOfMove()->isVisible());
    tap(m_game.findByName("btn_rank")); // signs in
    m_game.advance(0.3);
    expectFrame("signed-in");
    tap(m_game.findByName("btn_rank")); // lists the board
    m_game.advance(0.3);
    expectFrame("leaderboard");
}

INSTANTIATE_TEST_SUITE_P(Shapes, NoticeToastFramesTest, QBP_SCREEN_SHAPES);

} // namespace
