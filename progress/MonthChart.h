#pragma once
// MonthChart: the last thirty days, one thin bar each, dated under the first bar and under every
// tenth; under it the monthly average.
// Built once from a day series (oldest first, not kept); its bars, labels and average label are its
// children.

#include "progress/StatisticChart.h"

class MonthChart : public StatisticChart {
public:
    /// Null when a bar or a label cannot be made.
    static MonthChart* create(const storage::DaySeries& series);

protected:
    MonthChart() = default;
    friend class engine::CreateAccess;
    bool init(const storage::DaySeries& series);
};
