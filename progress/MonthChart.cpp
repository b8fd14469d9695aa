/*
 * Places the bars from left to right in the order of the series and dates some of them, then adds
 * the average, which comes from the statistics singleton and is not worked out from the series.
 * init() gives up at the first bar or label that fails.
 */
#include "progress/MonthChart.h"

#include "engine/base/Singleton.h"
#include "engine/render/Label.h"

MonthChart* MonthChart::create(const storage::DaySeries& series) {
    return engine::createAndInit<MonthChart>(series);
}

bool MonthChart::init(const storage::DaySeries& series) {
    if (!Layout::init()) return false;
    const std::vector<int> fills = fillsOf(series);
    for (std::size_t i = 0; i < series.size(); ++i) {
        // Centres thirty bars on x = 0, 16 units apart: index 0 lands at (0 - 14.5) * 16 = -232
        // and index 29 at 232.
        const float x = (static_cast<float>(i) - 14.5f) * 16.0f;
        if (!addBar(fills[i], true, engine::Vec2{x, 0.0f})) return false;
        // In a series of thirty, only indexes 0, 9, 19 and 29 get past this to a date label.
        if (i != 0 && (i + 1) % 10 != 0) continue;
        const std::string date =
            storage::StatisticData::getStringDateTimeShow(series[i].first, false, true, true);
        engine::Label* label = addDateLabel(x, date, 18.0f);
        if (label == nullptr) return false;
        // The outer labels lean inward so that they stay under the chart.
        if (i == 0) {
            label->setAnchorPoint(engine::Vec2{0.0f, 0.5f});
            label->setHorizontalAlignment(engine::TextHAlignment::Left);
        } else if (i >= 29 && i <= 38) {
            label->setAnchorPoint(engine::Vec2{1.0f, 0.5f});
            label->setHorizontalAlignment(engine::TextHAlignment::Right);
        }
    }
    const int average = engine::Singleton<storage::StatisticData>::getInstance()->monthAverage();
    return addAverageLabel("Monthly Average: ", average);
}
