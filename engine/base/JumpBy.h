// Moves the target by an offset in a number of hops of a given height over a duration.
// Borrows its target.
#pragma once

#include "engine/base/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;
    bool init(float duration, const Vec2& delta, float height, int jumps);
    friend class CreateAccess;
    Vec2 m_start;
    Vec2 m_delta;
    float m_height = 0.0f;
    int m_jumps = 1;
};

} // namespace engine
