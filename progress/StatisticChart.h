#pragma once
// StatisticChart: what the week, month and year charts share. A layout holding its bars (AxisGraph),
// their date labels and the average label as children, owned through the scene graph; `bars` borrows
// the bars in creation order. The series a chart is made from is not kept.

#include "engine/base/Geometry.h"
#include "engine/ui/Layout.h"
#include "storage/StatisticData.h"

#include <string>
#include <vector>

namespace engine {
class Label;
}
class AxisGraph;

class StatisticChart : public engine::Layout {
public:
    /// Fills every bar again from empty (0.3 s), as when the chart's tab is chosen.
    void checkAndRunFillAction();

    const std::vector<AxisGraph*>& getBars() const { return bars; }
    /// The date labels in creation order, and the average label (borrowed children).
    const std::vector<engine::Label*>& getDateLabels() const { return dateLabels; }
    engine::Label* getAverageLabel() const { return averageLabel; }

    static constexpr const char* kFont = "fonts/11S0BLT.TTF";
    static constexpr float kFillDuration = 0.3f;
    static constexpr float kDateLabelY = -40.0f;
    static inline const engine::Vec2 kAveragePosition{-220.0f, 245.0f};
    static inline const engine::Color4B kTextColor{106, 57, 12, 255};

protected:
    StatisticChart() = default;
    /// The fills of a series: each score against the largest of the series.
    static std::vector<int> fillsOf(const storage::DaySeries& series);
    /// Adds a bar at `position`; false when it cannot be made.
    bool addBar(int percent, bool small, const engine::Vec2& position);
    /// Adds a date label centred under x; the caller may re-anchor it.
    engine::Label* addDateLabel(float x, const std::string& text, float size);
    bool addAverageLabel(const std::string& prefix, int average);

    std::vector<AxisGraph*> bars;
    std::vector<engine::Label*> dateLabels;
    engine::Label* averageLabel = nullptr;
};
