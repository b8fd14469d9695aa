/*
 * Maps linear progress to eased progress with one closed formula per curve and no state. The ends
 * are answered before the switch, and the piecewise in-out curves double the progress and treat
 * each half separately.
 */
#include "engine/base/EaseCurve.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Sets how far the Back curves leave 0..1: BackIn bottoms out at about -0.1 near t = 0.42.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;
} // namespace

float easeValue(EaseCurve curve, float t, float rate) {
    // Settling the ends first makes them exact, since ExponentialIn's formula gives 2^-10, not 0,
    // at t = 0. It also keeps the powers and square roots below from negative input.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (curve) {
    case EaseCurve::Linear:
        return t;
    case EaseCurve::RateIn:
        return std::pow(t, rate);
    case EaseCurve::RateOut:
        return std::pow(t, 1.0f / rate);
    case EaseCurve::RateInOut: {
        const float u = t * 2.0f;
        // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        return u < 1.0f ? 0.5f * std::pow(u, rate) : 1.0f - 0.5f * std::pow(2.0f - u, rate);
    }
    case EaseCurve::SineIn:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseCurve::SineOut:
        return std::sin(t * kPi / 2.0f);
    case EaseCurve::SineInOut:
        return -0.5f * (std::cos(kPi * t) - 1.0f);
    case EaseCurve::ExponentialIn:
        return std::pow(2.0f, 10.0f * (t - 1.0f));
    case EaseCurve::ExponentialOut:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case EaseCurve::ExponentialInOut:
        return t < 0.5f ? 0.5f * std::pow(2.0f, 10.0f * (t * 2.0f - 1.0f))
                        : 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t * 2.0f - 1.0f)));
    case EaseCurve::BackIn:
        return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case EaseCurve::BackOut: {
        const float u = t - 1.0f;
        return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    case EaseCurve::BackInOut: {
        // Each half is scaled by one half, so the larger overshoot keeps the dip near 0.1.
        const float overshoot = kBackOvershoot * 1.525f;
        float u = t * 2.0f;
        if (u < 1.0f) return (u * u * ((overshoot + 1.0f) * u - overshoot)) / 2.0f;
        u -= 2.0f;
        return (u * u * ((overshoot + 1.0f) * u + overshoot)) / 2.0f + 1.0f;
    }
    case EaseCurve::CircleIn:
        return 1.0f - std::sqrt(1.0f - t * t);
    case EaseCurve::CircleOut: {
        const float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    }
    case EaseCurve::CircleInOut: {
        float u = t * 2.0f;
        if (u < 1.0f) return -0.5f * (std::sqrt(1.0f - u * u) - 1.0f);
        u -= 2.0f;
        return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    }
    // A value outside the enumerators falls back to linear.
    return t;
}

} // namespace engine
