// Tweens a number from one value to another over a duration and hands each step's value to a
// function (the last step hands over the end value exactly). Owns its function; borrows its target.
#pragma once

#include "engine/base/ActionInterval.h"

#include <functional>

namespace engine {

class ActionFloat : public ActionInterval {
public:
    using StepCallback = std::function<void(float value)>;
    static ActionFloat* create(float duration, float from, float to, StepCallback callback);
    void update(float t) override;

protected:
    ActionFloat() = default;
    bool init(float duration, float from, float to, StepCallback callback);
    friend class CreateAccess;

private:
    float m_from = 0.0f;
    float m_to = 0.0f;
    StepCallback m_callback;
};

} // namespace engine
