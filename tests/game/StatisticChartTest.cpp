// The three charts of the statistics screen, built from day series inside a running (headless) game.
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/render/Label.h"
#include "progress/AxisGraph.h"
#include "progress/MonthChart.h"
#include "progress/WeekyChart.h"
#include "progress/YearChart.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Consecutive days of December 2026 (year 126, month 11) from `firstDay`, one per score.
storage::DaySeries decemberDays(int firstDay, const std::vector<std::int64_t>& scores) {
    // Days are simply counted up from firstDay with the month fixed, so firstDay plus the number
    // of scores must not run past the 31st.
    storage::DaySeries series;
    for (std::size_t i = 0; i < scores.size(); ++i)
        series.emplace_back(
            storage::StatisticData::getStringFromYearDateMonth(126, 11, firstDay + static_cast<int>(i)),
            scores[i]);
    return series;
}

// Fills come back in bar order as whole percentages, so one comparison covers both the scaling and
// the order of the days.
std::vector<int> fillsOf(const StatisticChart& chart) {
    std::vector<int> fills;
    for (const AxisGraph* bar : chart.getBars())
        fills.push_back(bar->getPercent());
    return fills;
}

std::vector<std::string> textsOf(const std::vector<engine::Label*>& labels) {
    std::vector<std::string> texts;
    for (const engine::Label* label : labels)
        texts.push_back(label->getString());
    return texts;
}

class StatisticChartTest : public ::testing::Test {
protected:
    // The scene has to be running before a chart is added, since the fill actions advance with the
    // harness's steps.
    void SetUp() override {
        harness.startScreen();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
        harness.step();
    }
    // Returns the chart in its own type and adds it to the running scene. A fatal assertion cannot
    // be used in a function that returns a value, so a null chart is only recorded here and each
    // test asserts on it again.
    template <class Chart> Chart* show(Chart* chart) {
        EXPECT_NE(chart, nullptr);
        if (chart != nullptr) scene->addChild(chart);
        return chart;
    }

    qbp_test::GameHarness harness;
    engine::Scene* scene = nullptr;
};

TEST_F(StatisticChartTest, WeekBarsScaleToTheBestDayAndOnlyTheOuterBarsNameTheMonth) {
    WeekyChart* chart = show(WeekyChart::create(decemberDays(18, {0, 50, 100, 200, 0, 0, 400})));
    ASSERT_NE(chart, nullptr);
    // Each fill is the score's share of the best day, 400, with the fraction dropped: 50 * 100 /
    // 400 = 12.5 gives 12, and 200 gives 50.
    EXPECT_EQ(fillsOf(*chart), (std::vector<int>{0, 12, 25, 50, 0, 0, 100}));
    ASSERT_EQ(chart->getBars().size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        // Seven bars 65 apart are centred on the chart: the first stands at -195, the fourth at 0
        // and the last at 195.
        EXPECT_FLOAT_EQ(chart->getBars()[i]->getPositionX(), -195.0f + 65.0f * static_cast<float>(i));
        // Only an empty day carries the stub beneath its (empty) bar.
        EXPECT_EQ(chart->getBars()[i]->getChildrenCount() >
                      chart->getBars()[i]->getProtectedChildren().size(),
                  chart->getBars()[i]->getPercent() == 0)
            << i;
    }
    EXPECT_EQ(textsOf(chart->getDateLabels()),
              (std::vector<std::string>{"Dec 18", "19", "20", "21", "22", "23", "Dec 24"}));
    // The scores add up to 700 over seven days, yet the label reads 0 here, where no fill has been
    // started.
    EXPECT_EQ(chart->getAverageLabel()->getString(), "Weekly Average: 0");
}

TEST_F(StatisticChartTest, MonthDatesTheFirstBarAndEveryTenthWithTheOuterLabelsLeaningIn) {
    std::vector<std::int64_t> scores(30, 10);
    MonthChart* chart = show(MonthChart::create(decemberDays(1, scores)));
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->getBars().size(), 30u);
    const auto& labels = chart->getDateLabels();
    ASSERT_EQ(labels.size(), 4u);
    // Bar indices count from zero, so 0, 9, 19 and 29 are the 1st, 10th, 20th and 30th.
    const int dated[] = {0, 9, 19, 29};
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(labels[k]->getPositionX(), chart->getBars()[dated[k]]->getPositionX()) << k;
    EXPECT_EQ(textsOf(labels), (std::vector<std::string>{"Dec 1", "Dec 10", "Dec 20", "Dec 30"}));
    // Anchor 0 lets the first label run rightwards from its bar and anchor 1 lets the last run
    // leftwards, so neither sticks out past the outer bars; the two between are centred.
    EXPECT_FLOAT_EQ(labels[0]->getAnchorPoint().x, 0.0f);
    EXPECT_FLOAT_EQ(labels[1]->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(labels[2]->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(labels[3]->getAnchorPoint().x, 1.0f);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // number open.
    EXPECT_EQ(chart->getAverageLabel()->getString().rfind("Monthly Average: ", 0), 0u);
}

TEST_F(StatisticChartTest, AShortYearDrawsOnlyItsMonthsFromTheLeftEdge) {
    storage::DaySeries months;
    // Months count from zero: 7 + m runs from August to December, with one entry standing for each
    // month.
    for (int m = 0; m < 5; ++m)
        months.emplace_back(storage::StatisticData::getStringFromYearDateMonth(126, 7 + m, 28),
                            100 * (m + 1));
    YearChart* chart = show(YearChart::create(months));
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->getBars().size(), 5u);
    EXPECT_FLOAT_EQ(chart->getBars()[0]->getPositionX(), -220.0f);
    // Bars are 40 apart, so the fifth is at -220 + 4 * 40 = -60. A short series keeps the left
    // edge and is not centred.
    EXPECT_FLOAT_EQ(chart->getBars()[4]->getPositionX(), -60.0f);
    EXPECT_FLOAT_EQ(chart->getBars()[0]->getScaleY(), 1.8f);
    EXPECT_EQ(fillsOf(*chart), (std::vector<int>{20, 40, 60, 80, 100}));
    // Dated under the first month and every third: bars 0 and 2.
    EXPECT_EQ(textsOf(chart->getDateLabels()), (std::vector<std::string>{"2026 Aug", "2026 Oct"}));
    EXPECT_EQ(chart->getAverageLabel()->getString().rfind("Annual Average: ", 0), 0u);
}

TEST_F(StatisticChartTest, AnEmptySeriesShowsStubsThatNeverAnimate) {
    // With every score zero the best day is zero too, so there is nothing to scale by and each
    // fill must stay at 0.
    WeekyChart* chart = show(WeekyChart::create(decemberDays(18, std::vector<std::int64_t>(7, 0))));
    ASSERT_NE(chart, nullptr);
    chart->checkAndRunFillAction();
    harness.advance(0.1);
    for (const AxisGraph* bar : chart->getBars()) {
        EXPECT_EQ(bar->getPercent(), 0);
        // Checked 0.1 s after the start, while a fill of the tallest bar in the next test would
        // still be under way.
        EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
    }
    EXPECT_EQ(chart->getAverageLabel()->getString(), "Weekly Average: 0");
}

// The first round is left after one step and 0.12 s, so the second starts a fill over one still
// running. Being below 50 one step later shows that the bar went back to empty instead of carrying
// on.
TEST_F(StatisticChartTest, EachFillRestartsFromEmptyAndEndsAtTheBarsOwnFill) {
    WeekyChart* chart = show(WeekyChart::create(decemberDays(18, {0, 50, 100, 200, 0, 0, 400})));
    ASSERT_NE(chart, nullptr);
    // The last day holds the best score, 400, so this bar has the longest way to go, up to 100.
    AxisGraph* tallest = chart->getBars()[6];
    for (int round = 0; round < 2; ++round) {
        chart->checkAndRunFillAction();
        harness.step();
        EXPECT_LT(tallest->getPercent(), 50) << round;
        harness.advance(0.12);
        // Interrupted half way the second time round: the next fill still starts from empty.
        if (round == 0) continue;
        // Together with the 0.12 s above this gives the second fill at least 0.42 s, enough for it
        // to end.
        harness.advance(0.3);
        EXPECT_EQ(tallest->getPercent(), 100);
        // A bar stops at its own share, 200 of 400, and does not run on to 100 with the tallest.
        EXPECT_EQ(chart->getBars()[3]->getPercent(), 50);
    }
}

} // namespace
