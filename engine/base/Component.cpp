/*
 * Creates a plain component: enabled, unnamed and without an owner.
 */
#include "engine/base/Component.h"

namespace engine {

Component* Component::create() {
    return createAndInit<Component>();
}

Component::~Component() = default;

} // namespace engine
