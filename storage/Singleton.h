#pragma once
// Singleton<T>: one lazily created instance per type. The first access constructs a T (whose
// constructor may load its data), keeps it and calls its virtual init(). The instance lives until the
// process ends; destroyInstance() drops it so that the next access starts afresh (used by tests and
// the game harness to begin from a clean data directory).

namespace storage {

template <typename T> class Singleton final {
public:
    Singleton() = delete;

    static T* getInstance() {
        auto& slot = instanceSlot();
        if (!slot) {
            slot = new T();
            slot->init();
        }
        return slot;
    }

    static bool hasInstance() { return instanceSlot() != nullptr; }
    static void destroyInstance() {
        delete instanceSlot();
        instanceSlot() = nullptr;
    }

private:
    // A plain pointer, never destroyed at exit, so the instance stays usable from other objects'
    // destructors that run then.
    static T*& instanceSlot() {
        static T* instance = nullptr;
        return instance;
    }
};

} // namespace storage
