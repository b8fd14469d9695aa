/*
 * Creates keyboard listeners with both handlers empty; the caller assigns them.
 */
#include "engine/base/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return createAndInit<EventListenerKeyboard>();
}

} // namespace engine
