#include "engine/base/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    action->m_to = 0;
    action->autorelease();
    return action;
}

} // namespace engine
