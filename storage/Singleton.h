#pragma once
// Singleton<T>: one lazily created instance per type. The first access constructs a T (whose
// constructor may load its data), keeps it and calls its virtual init(). The instance lives until the
// process ends; destroyInstance() drops it so that the next access starts afresh (used by tests and
// the game harness to begin from a clean data directory).

#include <memory>

namespace storage {

template <typename T> class Singleton final {
public:
    Singleton() = delete;

    static T* getInstance() {
        auto& slot = instanceSlot();
        if (!slot) {
            slot = std::make_unique<T>();
            slot->init();
        }
        return slot.get();
    }

    static bool hasInstance() { return instanceSlot() != nullptr; }
    static void destroyInstance() { instanceSlot().reset(); }

private:
    static std::unique_ptr<T>& instanceSlot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

} // namespace storage
