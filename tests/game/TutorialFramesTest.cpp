// The loading bar and each tutorial step, the hand in the middle of its cycle, at the three screen
// shapes, against the reference pictures of tests/reference/tutorial/.
#include "gameplay/LayerTutorial.h"
#include "gameplay/SceneTutorial.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/ScreenShapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TutorialFramesTest : public ::testing::TestWithParam<qbp_test::ScreenShape> {
protected:
    TutorialFramesTest() : m_game(options()) {}
    static qbp_test::HarnessOptions options() {
        qbp_test::HarnessOptions options;
        options.screenPixels = GetParam().pixels;
        options.returningPlayer = false;
        return options;
    }
    void expectFrame(const std::string& name) {
        EXPECT_TRUE(qbp_test::frameMatchesReference(m_game, "tutorial/" + name + "-" + GetParam().name));
    }
    // Advances until the hand of the current step is half way from the block to the gap.
    void advanceToHandMidCarry() {
        const LayerTutorial* layer = m_game.scene<SceneTutorial>()->getTutorialLayer();
        auto ghostShown = [layer] {
            const engine::Node* hand = layer->getHand();
            const engine::Node* ghost = hand ? hand->getChildByTag(LayerTutorial::kGhostTag) : nullptr;
            return hand != nullptr && hand->isVisible() && ghost != nullptr && ghost->isVisible();
        };
        // A cycle starts without the ghost; it shows once the hand has reached the block.
        ASSERT_TRUE(m_game.advanceUntil([&] { return !ghostShown(); }, 5));
        ASSERT_TRUE(m_game.advanceUntil(ghostShown, 5));
        // Then a 0.8 s pause, and 0.8 s to the gap.
        m_game.advance(0.8 + 0.4);
    }
    bool playOneScriptedMove() {
        SceneTutorial* scene = m_game.scene<SceneTutorial>();
        const TutorialStep before = scene->getCurrentTutorialStep();
        return m_game.botPlaysUntil([scene, before] {
            return scene->getCurrentTutorialStep() != before || scene->getTutorialLayer()->isInTransition();
        });
    }

    qbp_test::GameHarness m_game;
};

TEST_P(TutorialFramesTest, TheLoadingBarAndEveryStepWithTheHandMidCycle) {
    ASSERT_TRUE(m_game.boot());
    m_game.advance(0.6);
    expectFrame("loading-bar");
    ASSERT_TRUE(m_game.waitOutLoading());

    advanceToHandMidCarry();
    expectFrame("tutorial-step1-hand");
    ASSERT_TRUE(playOneScriptedMove());
    m_game.advance(0.3);
    expectFrame("tutorial-step1-praise");
    m_game.advance(1.0);
    expectFrame("tutorial-step1-fading");

    advanceToHandMidCarry();
    expectFrame("tutorial-step2-hand");
    ASSERT_TRUE(playOneScriptedMove());
    m_game.advance(1.8);
    expectFrame("tutorial-finish-hud-fading-in");
    m_game.advance(2.0);
    expectFrame("tutorial-first-game");
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialFramesTest, QBP_SCREEN_SHAPES);

} // namespace
