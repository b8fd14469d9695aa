#pragma once
// AxisGraph: one bar of a score chart. It is a slider showing only its progress picture, turned to grow
// upward from its position, filled 0 … 100 percent and taking no touches. A bar at 0 shows a short stub
// instead, so an empty day still reads as a day. The pictures are the bar's own children.

#include "engine/ui/Slider.h"

class AxisGraph : public engine::Slider {
public:
    /// A bar filled to `percent`; `small` makes the thin bar of the month and year charts. Null when
    /// its pictures cannot be loaded.
    static AxisGraph* create(int percent, bool small);

    /// Fills the bar again from empty to its fill over `duration` seconds; a bar at 0 stays as it is.
    void runActionFill(float duration);

    static constexpr float kLength = 220.0f;
    static constexpr float kThickness = 28.0f;
    static constexpr float kSmallThickness = 12.0f;
    static constexpr int kFillActionTag = 301;
    static constexpr std::uint8_t kOpacity = 120;

protected:
    AxisGraph() = default;
    friend class engine::CreateAccess;
    bool init(int percent, bool small);

private:
    int m_fill = 0; // the fill the bar was made with, the end of every fill animation
};
