/*
 * Fixes the end value at 255 and leaves start capture and interpolation to FadeTo.
 */
#include "engine/base/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return createAndInit<FadeIn>(duration);
}

bool FadeIn::init(float duration) {
    m_to = 255;
    return initWithDuration(duration);
}

} // namespace engine
