// Runs an action through an easing curve: same duration, but its progress is bent by the curve.
// Owns (retains) the inner action; borrows its target. The named eases below are the ones to use
// (EaseBackOut::create(MoveTo::create(...))); the rate-based ones take the rate as a second argument.
#pragma once

#include "engine/base/ActionInterval.h"
#include "engine/base/EaseCurve.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    static ActionEase* create(ActionInterval* action, EaseCurve curve, float rate = 2.0f);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return m_inner; }
    EaseCurve getCurve() const { return m_curve; }

protected:
    ActionEase() = default;
    bool init(ActionInterval* action, EaseCurve curve, float rate);
    friend class CreateAccess;

private:
    ActionInterval* m_inner = nullptr; // retained
    EaseCurve m_curve = EaseCurve::Linear;
    float m_rate = 2.0f;
};

// One named ease per curve, so that call sites read like the curve they use.
template <EaseCurve Curve> class NamedEase final : public ActionEase {
public:
    static NamedEase* create(ActionInterval* action) { return createAndInit<NamedEase>(action, Curve, 2.0f); }
};

// Rate-based eases: progress^rate (in), progress^(1/rate) (out), both halves (in-out).
template <EaseCurve Curve> class RateEase final : public ActionEase {
public:
    static RateEase* create(ActionInterval* action, float rate) {
        return createAndInit<RateEase>(action, Curve, rate);
    }
};

using EaseIn = RateEase<EaseCurve::RateIn>;
using EaseOut = RateEase<EaseCurve::RateOut>;
using EaseInOut = RateEase<EaseCurve::RateInOut>;
using EaseSineIn = NamedEase<EaseCurve::SineIn>;
using EaseSineOut = NamedEase<EaseCurve::SineOut>;
using EaseSineInOut = NamedEase<EaseCurve::SineInOut>;
using EaseExponentialIn = NamedEase<EaseCurve::ExponentialIn>;
using EaseExponentialOut = NamedEase<EaseCurve::ExponentialOut>;
using EaseExponentialInOut = NamedEase<EaseCurve::ExponentialInOut>;
using EaseBackIn = NamedEase<EaseCurve::BackIn>;
using EaseBackOut = NamedEase<EaseCurve::BackOut>;
using EaseBackInOut = NamedEase<EaseCurve::BackInOut>;
using EaseCircleIn = NamedEase<EaseCurve::CircleIn>;
using EaseCircleOut = NamedEase<EaseCurve::CircleOut>;
using EaseCircleInOut = NamedEase<EaseCurve::CircleInOut>;

} // namespace engine
