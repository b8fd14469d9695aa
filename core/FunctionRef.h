// A non-owning reference to a callable: the rules take the board's occupancy question and the
// random draw through it without the cost of std::function. It borrows the callable, which must
// outlive every call made through the reference.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace core {

template <typename Signature> class FunctionRef;

template <typename R, typename... Args> class FunctionRef<R(Args...)> final {
public:
    FunctionRef() = default;

    // Refers to `callable`; the reference is only valid while `callable` lives.
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
        FunctionRef(F&& callable) // NOLINT(bugprone-forwarding-reference-overload): a view, never a copy
        : m_object(const_cast<void*>(static_cast<const void*>(std::addressof(callable)))),
          m_call([](void* object, Args... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
          }) {}

    R operator()(Args... args) const { return m_call(m_object, std::forward<Args>(args)...); }

    // True when the reference names a callable.
    explicit operator bool() const { return m_call != nullptr; }

private:
    void* m_object = nullptr;
    R (*m_call)(void*, Args...) = nullptr;
};

} // namespace core
