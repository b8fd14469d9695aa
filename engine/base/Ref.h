// Intrusive reference count shared by every engine object that lives in the scene graph or is
// handed out by a static create(). An object starts with one reference owned by whoever made it;
// autorelease() gives that reference to the current release pool, which drops it at the end of
// the frame. Whoever keeps the object (a parent, an action, a schedule, a holder) retains it.
#pragma once

#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one reference.
    void retain();
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands one reference to the release pool, which drops it at the end of the frame.
    Ref* autorelease();

    std::uint32_t getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    std::uint32_t m_referenceCount = 1;
};

// Makes a T, runs its init(args...) and hands it to the release pool; null when init fails. A
// failed object is cleaned up (its actions and schedules stopped, for nodes) and released rather
// than deleted, so whatever retained it during init is never left with a dangling pointer.
template <class T, class... Args> T* createAndInit(Args&&... args) {
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    if constexpr (requires { object->cleanup(); }) object->cleanup();
    object->release();
    return nullptr;
}

} // namespace engine
