#include "engine/base/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    action->m_to = 255;
    action->autorelease();
    return action;
}

} // namespace engine
