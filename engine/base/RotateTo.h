// Turns the target to an angle in degrees over a duration, the short way round. Borrows its target.
#pragma once

#include "engine/base/RotateBy.h"

namespace engine {

class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;
    bool init(float duration, float degrees);
    friend class CreateAccess;

private:
    float m_end = 0.0f;
};

} // namespace engine
