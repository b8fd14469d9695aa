// The statistics screen through the running game: the daily challenge on a first visit, on the visit
// that wins a block style (with the gift popup), on the same day's next visit and with every style
// owned; the back key. The clock is fixed, so the day and its challenge are the test's.
#include "app/ButtonScaleChild.h"
#include "app/SceneMainMenu.h"
#include "board/CellCom.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Slider.h"
#include "progress/LayerStatistic.h"
#include "progress/PopupOpenGift.h"
#include "progress/SceneStatistic.h"
#include "storage/GameManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StatisticFixture.h"

#include <gtest/gtest.h>

namespace {

using qbp_test::kFixedNow;

// Reads the dispatcher's global switch, not the state of one button, so it tells whether the whole
// screen takes input.
bool inputEnabled() {
    return engine::Director::getInstance().getEventDispatcher().isEnabled();
}

// Each test stores its challenge with setChallenge() before it calls open(), because the layer's
// challenge state is already settled when open() returns. The arguments are the target, today's
// points and the points at the last visit.
class StatisticSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is fixed before the boot, so whatever the boot dates falls on the test's day.
        // If the boot fails, the test body is skipped but TearDown() still runs and releases the
        // clock.
        qbp_test::fixStatisticClock();
        ASSERT_TRUE(game.boot());
    }
    void TearDown() override { qbp_test::releaseStatisticClock(); }

    // Returns null when another scene is running, so callers assert the result. Each call opens
    // the screen anew: a layer from an earlier call must not be used afterwards.
    LayerStatistic* open() {
        EXPECT_TRUE(game.openScreen(SceneType::kSceneStatistic));
        auto* scene = game.scene<SceneStatistic>();
        return scene != nullptr ? scene->getStatisticLayer() : nullptr;
    }
    // Lets the bar's 0.5 s fill run out.
    void waitOutFill() { game.advance(LayerStatistic::kChallengeFillSeconds + 0.1); }

    qbp_test::GameHarness game;
};

TEST_F(StatisticSceneTest, FirstVisitOfTheDayFillsFromEmptyToTodaysShareAndWinsNothing) {
    // 1000 of 2500 points is 40 %, and the bar counts in tenths of a percent, so it ends at 400.
    qbp_test::setChallenge(2500, 1000, 0);
    LayerStatistic* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChallengeState().fromLast, 0);
    game.step();
    // After a single frame the bar must still be short of its end, which shows that it fills
    // gradually.
    EXPECT_LT(layer->getChallengeBar()->getPercent(), 400);
    waitOutFill();
    EXPECT_EQ(layer->getChallengeBar()->getPercent(), 400);
    EXPECT_EQ(layer->getPercentLabel()->getString(), "40%");
    EXPECT_EQ(layer->getPercentLabel()->getTextColor(), LayerStatistic::kTextColor) << "a screen text";
    EXPECT_EQ(layer->getChallengeState().won, 0);
    EXPECT_FALSE(layer->getGiftPopup()->isVisible());
    EXPECT_TRUE(inputEnabled());
    ASSERT_TRUE(layer->getGiftButton()->isVisible());

    game.tapNode(layer->getGiftButton());
    EXPECT_TRUE(layer->getGiftHint()->isVisible());
    // The hint gives what is left to earn: 2500 - 1000 = 1500.
    EXPECT_EQ(layer->getGiftHintLabel()->getString(),
              "Get 1500 points to unlock new\nblock style!\nToday point: 1000");
    EXPECT_EQ(layer->getBonusHintLabel()->getString(),
              "Reach \"2500 points\" today\nto unlock new block style");
    // The question opens its own bubble and closes the other; a tap elsewhere closes both.
    game.tapNode(layer->getQuestionButton());
    EXPECT_TRUE(layer->getBonusHint()->isVisible());
    EXPECT_FALSE(layer->getGiftHint()->isVisible());
    game.tap({320, 1000});
    EXPECT_FALSE(layer->getBonusHint()->isVisible());
}

TEST_F(StatisticSceneTest, ReachingTheTargetWinsALockedStyleAndShowsItInTheGiftPopup) {
    // The last visit stood at 1000 of 2500, so fromLast is 40; today's 3100 passes the target, and
    // this crossing is what wins a style.
    qbp_test::setChallenge(2500, 3100, 1000);
    LayerStatistic* layer = open();
    ASSERT_NE(layer, nullptr);
    const int won = layer->getChallengeState().won;
    // Which locked style is won is left open; the test only needs one from 2 to 6.
    ASSERT_GE(won, 2);
    ASSERT_LE(won, 6);
    // The style is already owned while the bar still climbs, so ownership does not wait for the
    // popup.
    EXPECT_TRUE(storage::GameManager::getInstance()->isCellUnlocked(static_cast<core::CellColorType>(won)));
    EXPECT_EQ(layer->getChallengeState().fromLast, 40);
    // No input while the bar climbs from 40 %.
    EXPECT_FALSE(inputEnabled());
    game.step();
    // The lower bound shows that the fill starts from the last visit's 40 %, the upper one that it
    // has not jumped to the end.
    EXPECT_GE(layer->getChallengeBar()->getPercent(), 400);
    EXPECT_LT(layer->getChallengeBar()->getPercent(), 1000);
    waitOutFill();
    // 3100 of 2500 would be 124 %; bar and label stop at full.
    EXPECT_EQ(layer->getChallengeBar()->getPercent(), 1000);
    EXPECT_EQ(layer->getPercentLabel()->getString(), "100%");
    EXPECT_FALSE(layer->getGiftButton()->isVisible());
    PopupOpenGift* gift = layer->getGiftPopup();
    ASSERT_TRUE(gift->isVisible());
    game.advance(0.3);
    // Input comes back once the popup has shown, so its button can be used.
    EXPECT_TRUE(inputEnabled());
    ASSERT_NE(gift->getNewCell()->getSprite(), nullptr);
    EXPECT_EQ(gift->getNewCell()->getSprite()->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(CellCom::frameNameFor(won)));
    // The new style starts to show about 2.9 s after the popup opened and is whole 0.8 s later.
    EXPECT_EQ(gift->getContent()->getOpacity(), 0);
    // The popup has been open for about 0.4 s here, so this reaches about 4.1 s, past the 2.9 +
    // 0.8 = 3.7 s the reveal takes.
    game.advance(3.7);
    EXPECT_EQ(gift->getContent()->getOpacity(), 255);
    game.tapNode(gift->getOkButton());
    game.advance(0.5);
    EXPECT_FALSE(gift->isVisible());
}

TEST_F(StatisticSceneTest, TheSameDaysNextVisitStandsAtFullWithoutAnimationAndReadsCompleted) {
    qbp_test::setChallenge(2500, 3100, 1000);
    ASSERT_NE(open(), nullptr);
    // Long enough for the winning visit's fill and reveal, about 4.2 s together. The challenge is
    // not set again, so the next visit meets what this one stored.
    game.advance(5.0);
    LayerStatistic* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->getChallengeState().wasBelow);
    EXPECT_EQ(layer->getChallengeState().won, 0);
    EXPECT_EQ(layer->getChallengeBar()->getPercent(), 1000);
    EXPECT_EQ(layer->getChallengeBar()->getActionByTag(LayerStatistic::kChallengeActionTag), nullptr);
    EXPECT_EQ(layer->getPercentLabel()->getString(), "100%");
    EXPECT_FALSE(layer->getGiftButton()->isVisible());
    EXPECT_EQ(layer->getBonusHintLabel()->getString(), "Completed");
    EXPECT_TRUE(inputEnabled());
}

TEST_F(StatisticSceneTest, WithEveryStyleOwnedTheTargetWinsNothingAndInputStaysOn) {
    // Unlocking 1 to 6 leaves no locked style to win, although the points below cross the target
    // just as in the winning visit.
    for (int style = 1; style <= 6; ++style)
        storage::GameManager::getInstance()->unlockCell(static_cast<core::CellColorType>(style));
    qbp_test::setChallenge(2500, 3100, 1000);
    LayerStatistic* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getChallengeState().won, 0);
    // Input is held back only when a gift popup is to follow the fill.
    EXPECT_TRUE(inputEnabled());
    EXPECT_FALSE(layer->getGiftButton()->isVisible());
    EXPECT_EQ(layer->getBonusHintLabel()->getString(), "Completed");
    waitOutFill();
    EXPECT_FALSE(layer->getGiftPopup()->isVisible());
    EXPECT_TRUE(inputEnabled());
}

TEST_F(StatisticSceneTest, TheBackKeyLeavesForTheMenuWithAClickWhateverIsOpen) {
    enum class Open { Nothing, BonusBubble, GiftBubble, GiftPopup };
    // All four passes share one game. The popup's pass comes last and is the only one to reach the
    // target, so a locked style is still there to win.
    for (const Open what : {Open::Nothing, Open::BonusBubble, Open::GiftBubble, Open::GiftPopup}) {
        SCOPED_TRACE(static_cast<int>(what));
        if (what == Open::GiftPopup)
            qbp_test::setChallenge(2500, 3100, 1000);
        else
            qbp_test::setChallenge(2500, 1000, 0);
        LayerStatistic* layer = open();
        ASSERT_NE(layer, nullptr);
        waitOutFill();
        if (what == Open::BonusBubble) game.tapNode(layer->getQuestionButton());
        // The gift button shows only below the target, which is why this pass uses 1000 of 2500
        // points.
        if (what == Open::GiftBubble) game.tapNode(layer->getGiftButton());
        if (what == Open::GiftPopup) {
            game.advance(4.0); // the popup has shown and the new style is revealed
            ASSERT_TRUE(layer->getGiftPopup()->isVisible());
        }
        // Counted after the taps above, so that a click of theirs cannot be taken for the back
        // key's.
        const std::size_t before = game.audio().countPlays("sound/buttonclick.mp3");
        game.pressBack();
        game.advance(1.0);
        EXPECT_EQ(game.audio().countPlays("sound/buttonclick.mp3"), before + 1);
        EXPECT_NE(game.scene<SceneMainMenu>(), nullptr);
    }
}

} // namespace
