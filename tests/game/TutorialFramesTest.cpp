// Saves frames of the loading bar and of each tutorial step, the hand in the middle of its cycle,
// for a person to look at (QBP_TUTORIAL_FRAMES names the folder; the default is one under the
// system's temporary folder). The check is only that each picture was written.
#include "gameplay/LayerTutorial.h"
#include "gameplay/SceneTutorial.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path frameDir() {
    const char* dir = std::getenv("QBP_TUTORIAL_FRAMES");
    std::filesystem::path path =
        dir != nullptr ? dir : std::filesystem::temp_directory_path() / "qbp-tutorial-frames";
    std::filesystem::create_directories(path);
    return path;
}

class TutorialFramesTest : public ::testing::Test {
protected:
    TutorialFramesTest() : m_game(options()) {}
    static qbp_test::HarnessOptions options() {
        qbp_test::HarnessOptions options;
        options.returningPlayer = false;
        return options;
    }
    void save(const std::string& name) {
        const auto path = frameDir() / (name + ".png");
        ASSERT_TRUE(m_game.saveFrame(path.string())) << path;
        EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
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

TEST_F(TutorialFramesTest, TheLoadingBarAndEveryStepWithTheHandMidCycle) {
    ASSERT_TRUE(m_game.boot());
    m_game.advance(0.6);
    save("loading-bar");
    ASSERT_TRUE(m_game.waitOutLoading());

    advanceToHandMidCarry();
    save("tutorial-step1-hand");
    ASSERT_TRUE(playOneScriptedMove());
    m_game.advance(0.3);
    save("tutorial-step1-praise");
    m_game.advance(1.0);
    save("tutorial-step1-fading");

    advanceToHandMidCarry();
    save("tutorial-step2-hand");
    ASSERT_TRUE(playOneScriptedMove());
    m_game.advance(1.8);
    save("tutorial-finish-hud-fading-in");
    m_game.advance(2.0);
    save("tutorial-first-game");
}

} // namespace
