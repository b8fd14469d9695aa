/*
 * Supplies the steps from which a concrete chart builds itself in its init(). fillsOf() turns the
 * scores into bar fills; the add methods then make a child, attach it and keep a borrowed pointer
 * to it. A failed step returns false or null so that the caller can give up.
 */
#include "progress/StatisticChart.h"

#include "app/Util.h"
#include "core/ChartScale.h"
#include "engine/render/Label.h"
#include "progress/AxisGraph.h"

void StatisticChart::checkAndRunFillAction() {
    for (AxisGraph* bar : bars)
        bar->runActionFill(kFillDuration);
}

// Callers index the result by position in the series, so it must hold one fill for each day in the
// same order.
std::vector<int> StatisticChart::fillsOf(const storage::DaySeries& series) {
    std::vector<std::int64_t> scores;
    scores.reserve(series.size());
    for (const auto& day : series)
        scores.push_back(day.second);
    return core::chartFills(scores);
}

bool StatisticChart::addBar(int percent, bool small, const engine::Vec2& position) {
    AxisGraph* bar = AxisGraph::create(percent, small);
    if (bar == nullptr) return false;
    bar->setPosition(position);
    addChild(bar);
    bars.push_back(bar);
    return true;
}

engine::Label* StatisticChart::addDateLabel(float x, const std::string& text, float size) {
    engine::Label* label = Util::createLabel(engine::Vec2{x, kDateLabelY}, kFont, text, size);
    if (label == nullptr) return nullptr;
    label->setTextColor(kTextColor);
    addChild(label);
    dateLabels.push_back(label);
    return label;
}

bool StatisticChart::addAverageLabel(const std::string& prefix, int average) {
    averageLabel = Util::createLabel(kAveragePosition, kFont, prefix + std::to_string(average), 18.0f,
                                     engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    if (averageLabel == nullptr) return false;
    // Anchored at its left edge, the text starts at kAveragePosition however many digits the
    // average has.
    averageLabel->setAnchorPoint(engine::Vec2{0.0f, 0.5f});
    averageLabel->setTextColor(kTextColor);
    addChild(averageLabel);
    return true;
}
