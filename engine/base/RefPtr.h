// A smart pointer that holds one reference of a Ref-counted object for as long as it points at it.
// Engine containers use it so that a child, an action or a listener cannot vanish while held.
#pragma once

#include <utility>

namespace engine {

template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object) { // NOLINT(google-explicit-constructor): wraps like a raw pointer
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_object) {}
    RefPtr(RefPtr&& o) noexcept : m_object(std::exchange(o.m_object, nullptr)) {}
    ~RefPtr() {
        if (m_object) m_object->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(m_object, o.m_object);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& o) const { return m_object == o.m_object; }
    bool operator==(const T* o) const { return m_object == o; }

    // Drops the reference and points at nothing.
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(m_object, o.m_object); }

private:
    T* m_object = nullptr;
};

} // namespace engine
