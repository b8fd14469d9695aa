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

// What createAndInit needs of a class that keeps its constructor (and its init) from everyone else,
// so that objects of it are made only by its create(): such a class names `friend class CreateAccess;`.
class CreateAccess final {
    template <class T, class... Args> friend T* createAndInit(Args&&... args);
    template <class T, class Init, class... Args> friend T* createAndInitWith(Init init, Args&&... args);

    template <class T> static T* construct() { return new T(); }
    // A class with nothing to set up has no init(): it is ready once constructed.
    template <class T, class... Args> static bool init(T* object, Args&&... args) {
        if constexpr (sizeof...(Args) == 0 && !requires { object->init(); })
            return true;
        else
            return object->init(static_cast<Args&&>(args)...);
    }
    // A failed object is cleaned up (its actions and schedules stopped, for nodes) and released rather
    // than deleted, so whatever retained it during init is never left with a dangling pointer.
    template <class T> static T* finish(T* object, bool initialised) {
        if (initialised) {
            object->autorelease();
            return object;
        }
        if constexpr (requires { object->cleanup(); }) object->cleanup();
        object->release();
        return nullptr;
    }
};

// Makes a T, runs its init(args...) and hands it to the release pool; null when init fails. Every
// static create() goes through here (or createAndInitWith), never through new and autorelease.
template <class T, class... Args> T* createAndInit(Args&&... args) {
    T* object = CreateAccess::construct<T>();
    const bool initialised = CreateAccess::init(object, static_cast<Args&&>(args)...);
    return CreateAccess::finish(object, initialised);
}

// The same for a class whose init step has a name of its own (a transition's initWithDuration):
// `init` is a pointer to that member function, taken where it is accessible.
template <class T, class Init, class... Args> T* createAndInitWith(Init init, Args&&... args) {
    T* object = CreateAccess::construct<T>();
    const bool initialised = (object->*init)(static_cast<Args&&>(args)...);
    return CreateAccess::finish(object, initialised);
}

} // namespace engine
