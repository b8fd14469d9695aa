/*
 * Fixes the end value at 0; FadeTo captures the start and interpolates.
 */
#include "engine/base/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return createAndInit<FadeOut>(duration);
}

bool FadeOut::init(float duration) {
    m_to = 0;
    return initWithDuration(duration);
}

} // namespace engine
