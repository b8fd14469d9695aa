#pragma once
// YearChart: the last twelve months (or as many as the statistics hold), one thickened thin bar
// each, dated with the year and the month under the first and every third; under it the annual average.
// Built once from a day series (oldest first, not kept); its bars, labels and average label are its
// children.

#include "progress/StatisticChart.h"

class YearChart : public StatisticChart {
public:
    /// Null when a bar or a label cannot be made.
    static YearChart* create(const storage::DaySeries& series);

protected:
    YearChart() = default;
    friend class engine::CreateAccess;
    bool init(const storage::DaySeries& series);
};
