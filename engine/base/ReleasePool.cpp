/*
 * Queues references handed over by autorelease and releases them in batches, in the order added.
 */
#include "engine/base/ReleasePool.h"

#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"

#include <algorithm>

namespace engine {

ReleasePool& ReleasePool::getInstance() {
    // Never destroyed: objects may autorelease at exit.
    return *Singleton<ReleasePool, FreshStart::Keep>::getInstance();
}

void ReleasePool::add(Ref* object) {
    // An object added twice is released twice, so each entry needs its own reference.
    if (object) m_objects.push_back(object);
}

void ReleasePool::drain() {
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        // Destructors run by release may add objects; swapping first keeps those additions from
        // invalidating the loop over batch, and the outer loop takes them next.
        batch.swap(m_objects);
        for (Ref* object : batch)
            object->release();
    }
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace engine
