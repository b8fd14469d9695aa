#include "engine/base/JumpTo.h"

#include "engine/base/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAndInit<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    // The offset is known only once the jump starts from wherever the target is then.
    m_end = position;
    return JumpBy::init(duration, Vec2::kZero, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

} // namespace engine
