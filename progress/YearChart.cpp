/*
 * Places a bar for each month but a label under only some of them, then adds the average held by
 * the statistics singleton.
 */
#include "progress/YearChart.h"

#include "engine/base/Singleton.h"
#include "progress/AxisGraph.h"

YearChart* YearChart::create(const storage::DaySeries& series) {
    return engine::createAndInit<YearChart>(series);
}

bool YearChart::init(const storage::DaySeries& series) {
    if (!Layout::init()) return false;
    const std::vector<int> fills = fillsOf(series);
    for (std::size_t i = 0; i < series.size(); ++i) {
        // Twelve months run from -5.5 * 40 = -220 to 220; a shorter series keeps the left
        // positions and leaves the right side empty.
        const float x = (static_cast<float>(i) - 5.5f) * 40.0f;
        if (!addBar(fills[i], true, engine::Vec2{x, 0.0f})) return false;
        // Thicker across its length: the bar is turned, so its local y is the screen's x.
        bars.back()->setScaleY(1.8f);
        // Labels fall at i = 0, 2, 5, 8 and 11; the bar is already added, so skipping affects the
        // label alone.
        if (i != 0 && (i + 1) % 3 != 0) continue;
        const std::string date =
            storage::StatisticData::getStringDateTimeShow(series[i].first, true, true, false);
        if (addDateLabel(x, date, 16.0f) == nullptr) return false;
    }
    const int average = engine::Singleton<storage::StatisticData>::getInstance()->yearAverage();
    return addAverageLabel("Annual Average: ", average);
}
