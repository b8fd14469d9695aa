// The per-frame release pool: it owns one reference of every object autoreleased since the last
// drain, and drops them all when the Director ends a frame. Process-wide, main thread only.
#pragma once

#include "engine/base/Singleton.h"

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class ReleasePool final {
public:
    static ReleasePool& getInstance();

    // Takes over one reference of `object`.
    void add(Ref* object);
    // Drops every reference taken since the last drain. Objects autoreleased while draining
    // (by destructors) are dropped too before this returns.
    void drain();
    // True when `object` holds a reference in the pool (tests and debug checks).
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    friend class Singleton<ReleasePool, FreshStart::Keep>;
    ReleasePool() = default;
    std::vector<Ref*> m_objects;
};

} // namespace engine
