// A new player who plays with the keyboard alone gets through the tutorial's two scripted moves:
// Tab finds the one block in play, the arrows take its ghost to the gap and Enter places it.
#include "board/BlockCom.h"
#include "board/TableCom.h"
#include "engine/base/KeyCode.h"
#include "gameplay/LayerTutorial.h"
#include "gameplay/SceneGameplay.h"
#include "gameplay/SceneTutorial.h"
#include "gameplay/TutorialBoards.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

using engine::KeyCode;

qbp_test::HarnessOptions newPlayer() {
    qbp_test::HarnessOptions options;
    options.returningPlayer = false;
    return options;
}

TEST(KeyboardTutorialTest, TabArrowsAndEnterPlayBothScriptedMoves) {
    qbp_test::GameHarness game(newPlayer());
    ASSERT_TRUE(game.boot());
    ASSERT_TRUE(game.waitOutLoading());
    ASSERT_NE(game.scene<SceneTutorial>(), nullptr);
    game.advance(1.2);

    for (TutorialStep step : {kTutorialStepFirst, kTutorialStepSecond}) {
        SceneTutorial* scene = game.scene<SceneTutorial>();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getCurrentTutorialStep(), step);
        TableCom* table = scene->getTutorialLayer()->getTable();
        engine::Node* key = table->getBlocks()[static_cast<std::size_t>(tutorial::keySlot(step))]->getOwner();

        // The dimmed blocks are out of play and the HUD is hidden: Tab takes the key block up and
        // puts it back in turn.
        game.pressKey(KeyCode::Tab);
        ASSERT_EQ(table->getDraggedNode(), key) << "step " << step;
        game.pressKey(KeyCode::Tab);
        ASSERT_EQ(table->getDraggedNode(), nullptr) << "step " << step;
        game.advance(0.3); // home again
        game.pressKey(KeyCode::Tab);
        ASSERT_EQ(table->getDraggedNode(), key) << "step " << step;

        const tutorial::KeyPlace place = tutorial::keyPlace(step);
        core::GridPoint at = table->snapOffset(table->liftedPosition(key));
        for (; at.x < place.column; ++at.x)
            game.pressKey(KeyCode::RightArrow);
        for (; at.x > place.column; --at.x)
            game.pressKey(KeyCode::LeftArrow);
        for (; at.y < place.row; ++at.y)
            game.pressKey(KeyCode::UpArrow);
        for (; at.y > place.row; --at.y)
            game.pressKey(KeyCode::DownArrow);
        ASSERT_EQ(table->snapOffset(table->liftedPosition(key)), (core::GridPoint{place.column, place.row}));
        game.pressKey(KeyCode::Return);
        EXPECT_EQ(table->getDraggedNode(), nullptr);
        game.advance(3.0); // the lines clear and the next step fades in
    }
    SceneTutorial* scene = game.scene<SceneTutorial>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getCurrentTutorialStep(), kTutorialStepFinished);
}

} // namespace
