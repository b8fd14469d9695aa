// The statistics screen at the three screen shapes against the reference pictures of
// tests/reference/statistics/: the three charts over a year of seeded scores, the challenge before
// and after a win, the gift popup while the new style shows (over each chart), and the block style
// popup. The clock is fixed, so the charts' days are too.
#include "app/ButtonScaleChild.h"
#include "engine/ui/TabControl.h"
#include "progress/LayerStatistic.h"
#include "progress/PopupSelectCell.h"
#include "progress/SceneStatistic.h"
#include "storage/GameManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/ScreenShapes.h"
#include "tests/support/StatisticFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StatisticFramesTest : public ::testing::TestWithParam<qbp_test::ScreenShape> {
protected:
    StatisticFramesTest() : m_game(options()) {}
    static qbp_test::HarnessOptions options() {
        qbp_test::HarnessOptions options;
        options.screenPixels = GetParam().pixels;
        return options;
    }
    void SetUp() override {
        qbp_test::fixStatisticClock();
        ASSERT_TRUE(m_game.boot());
    }
    void TearDown() override { qbp_test::releaseStatisticClock(); }
    void expectFrame(const std::string& name) {
        EXPECT_TRUE(qbp_test::frameMatchesReference(m_game, "statistics/" + name + "-" + GetParam().name));
    }
    LayerStatistic* open() {
        EXPECT_TRUE(m_game.openScreen(SceneType::kSceneStatistic));
        auto* scene = m_game.scene<SceneStatistic>();
        return scene != nullptr ? scene->getStatisticLayer() : nullptr;
    }

    qbp_test::GameHarness m_game;
};

TEST_P(StatisticFramesTest, ChartsChallengeAndPopups) {
    qbp_test::seedYearOfScores(20261224u);
    qbp_test::setChallenge(2500, 1000, 0);
    LayerStatistic* layer = open();
    ASSERT_NE(layer, nullptr);
    m_game.advance(1.0);
    expectFrame("statistics-week-challenge-40");
    layer->getTabControl()->setSelectTab(1);
    m_game.advance(1.0);
    expectFrame("statistics-month");
    layer->getTabControl()->setSelectTab(2);
    m_game.advance(1.0);
    m_game.tapNode(layer->getQuestionButton());
    expectFrame("statistics-year-bonus-hint");
    m_game.tapNode(layer->getQuestionButton());
    m_game.tapNode(layer->getGiftButton());
    expectFrame("statistics-gift-hint");

    qbp_test::setChallenge(2500, 3100, 1000);
    layer = open();
    ASSERT_NE(layer, nullptr);
    m_game.advance(0.5 + 1.5);
    expectFrame("gift-popup-flight");
    m_game.advance(2.5);
    expectFrame("gift-popup-revealed");
    // The revealed style over each of the three charts: nothing of a chart may run into it.
    layer->getTabControl()->setSelectTab(1);
    m_game.advance(1.0);
    expectFrame("gift-popup-revealed-month");
    layer->getTabControl()->setSelectTab(2);
    m_game.advance(1.0);
    expectFrame("gift-popup-revealed-year");

    layer = open();
    ASSERT_NE(layer, nullptr);
    m_game.advance(1.0);
    expectFrame("statistics-completed");

    storage::GameManager::getInstance()->unlockCell(core::kCellColor3);
    PopupSelectCell* styles = PopupSelectCell::create();
    ASSERT_NE(styles, nullptr);
    m_game.runningScene()->addChild(styles, 100);
    styles->prepareAndShow();
    m_game.advance(1.0);
    expectFrame("block-style-popup");
}

INSTANTIATE_TEST_SUITE_P(Shapes, StatisticFramesTest, QBP_SCREEN_SHAPES);

} // namespace
