// Moves the target to a position in a number of hops of a given height over a duration.
// Borrows its target.
#pragma once

#include "engine/base/JumpBy.h"

namespace engine {

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

protected:
    JumpTo() = default;
    bool init(float duration, const Vec2& position, float height, int jumps);
    friend class CreateAccess;

private:
    Vec2 m_end;
};

} // namespace engine
