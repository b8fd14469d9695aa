/*
 * Counts references inside the object, which deletes itself when the count reaches zero.
 */
#include "engine/base/Ref.h"

#include "engine/base/ReleasePool.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    assert(m_referenceCount > 0 && "retain of an object that is being deleted");
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0 && "release of an object with no reference left");
    // No member may be touched after this, since the object may be gone.
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    // Passes on the caller's reference without a retain, so the count stays unchanged.
    ReleasePool::getInstance().add(this);
    return this;
}

} // namespace engine
