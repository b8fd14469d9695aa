#include "engine/base/ReleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

ReleasePool& ReleasePool::getInstance() {
    static ReleasePool* pool = new ReleasePool(); // never destroyed: objects may autorelease at exit
    return *pool;
}

void ReleasePool::add(Ref* object) {
    if (object) m_objects.push_back(object);
}

void ReleasePool::drain() {
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(m_objects);
        for (Ref* object : batch)
            object->release();
    }
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace engine
