// The easing curves: functions from linear progress 0..1 to eased progress, each exactly 0 at 0
// and exactly 1 at 1. Pure functions; nothing is owned.
#pragma once

namespace engine {

enum class EaseCurve {
    Linear,
    RateIn,    // t^rate
    RateOut,   // t^(1/rate)
    RateInOut, // t^rate on each half
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,  // pulls back below 0 before leaving
    BackOut, // overshoots above 1 before settling
    BackInOut,
    CircleIn,
    CircleOut,
    CircleInOut,
};

// `rate` is read by the Rate curves only.
float easeValue(EaseCurve curve, float t, float rate = 2.0f);

} // namespace engine
