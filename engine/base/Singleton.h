#pragma once
// Singleton<T>: the one way to reach a process-wide manager. The first getInstance() constructs a T
// (whose constructor may load its data) and calls its init() when T has one; the instance then lives
// until the process ends, as a plain pointer never destroyed at exit, so that it stays usable from
// other objects' destructors that run then. destroyInstance() drops it; the next access starts afresh.
//
// A fresh start inside one process (the desktop session, the test harness, tests and benchmarks that
// begin from a clean data directory) is dropProcessStores(): every instance made with
// FreshStart::Drop (the default: stores and the managers that read them) is dropped, newest first,
// so the next access of each loads again from the writable directory. Instances made with
// FreshStart::Keep (the director, the files' paths, loaded pictures) are the running engine and stay.
// The engine keeps this list without knowing whose instances are on it. Reached from the main thread
// only.

namespace engine {

/// What dropProcessStores() does with a singleton's instance.
enum class FreshStart { Drop, Keep };

/// Drops every instance made with FreshStart::Drop, newest first. Values a store has not written out
/// are lost, as when the process ends; files on disk stay.
void dropProcessStores();

namespace detail {
// Puts `drop` last on the list dropProcessStores() works through (once, however often it is added).
void addProcessStore(void (*drop)());
} // namespace detail

template <typename T, FreshStart kFreshStart = FreshStart::Drop> class Singleton final {
public:
    Singleton() = delete;

    static T* getInstance() {
        T*& slot = instanceSlot();
        if (slot == nullptr) {
            slot = new T();
            if constexpr (kFreshStart == FreshStart::Drop) detail::addProcessStore(&destroyInstance);
            if constexpr (requires(T& instance) { instance.init(); }) slot->init();
        }
        return slot;
    }

    static bool hasInstance() { return instanceSlot() != nullptr; }

    static void destroyInstance() {
        // Cleared before the destructor runs, so that a destructor that reaches its own singleton
        // meets a fresh one rather than itself half destroyed.
        T* instance = instanceSlot();
        instanceSlot() = nullptr;
        delete instance;
    }

private:
    static T*& instanceSlot() {
        static T* instance = nullptr;
        return instance;
    }
};

} // namespace engine
