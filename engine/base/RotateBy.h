// Turns the target by an angle in degrees (clockwise) over a duration. Borrows its target.
#pragma once

#include "engine/base/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;
    bool init(float duration, float deltaDegrees);
    friend class CreateAccess;
    float m_start = 0.0f;
    float m_delta = 0.0f;
};

} // namespace engine
