/*
 * Lays out one bar and one date label for each day in a single pass, then adds the average, which
 * comes from the statistics singleton and not from the series passed in.
 */
#include "progress/WeekyChart.h"

#include "engine/base/Singleton.h"

WeekyChart* WeekyChart::create(const storage::DaySeries& series) {
    return engine::createAndInit<WeekyChart>(series);
}

bool WeekyChart::init(const storage::DaySeries& series) {
    if (!Layout::init()) return false;
    const std::vector<int> fills = fillsOf(series);
    for (std::size_t i = 0; i < series.size(); ++i) {
        // Seven days run from -195 to -195 + 65 * 6 = 195, centred on zero.
        const float x = -195.0f + 65.0f * static_cast<float>(i);
        if (!addBar(fills[i], false, engine::Vec2{x, 0.0f})) return false;
        const bool showMonth = i == 0 || i + 1 == series.size();
        const std::string date =
            storage::StatisticData::getStringDateTimeShow(series[i].first, false, showMonth, true);
        if (addDateLabel(x, date, 18.0f) == nullptr) return false;
    }
    const int average = engine::Singleton<storage::StatisticData>::getInstance()->weekAverage();
    return addAverageLabel("Weekly Average: ", average);
}
