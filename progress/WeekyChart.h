#pragma once
// WeekyChart: the last seven days, one wide bar each; the first and the last bar are dated with the
// short month name and the day, the others with the day alone; under it the weekly average.
// Built once from a day series (oldest first, not kept); its bars, labels and average label are its
// children.

#include "progress/StatisticChart.h"

class WeekyChart : public StatisticChart {
public:
    /// Null when a bar or a label cannot be made.
    static WeekyChart* create(const storage::DaySeries& series);

protected:
    WeekyChart() = default;
    friend class engine::CreateAccess;
    bool init(const storage::DaySeries& series);
};
