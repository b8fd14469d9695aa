/*
 * Relies wholly on the inherited clock, so a negative duration counts as zero.
 */
#include "engine/base/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createAndInit<DelayTime>(duration);
}

bool DelayTime::init(float duration) {
    return initWithDuration(duration);
}

} // namespace engine
