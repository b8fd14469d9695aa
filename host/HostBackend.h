#pragma once
// HostBackend: the seam between the host bridge and whatever answers its calls. The JNI backend calls
// static Java methods of the host application; the desktop host answers the same calls in C++.
// A backend owns nothing of the caller's: arguments are borrowed for the length of one call.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// One argument of a host call, in the order of the JNI signature: int "I", long "J", double "D",
// and a UTF-8 text for "Ljava/lang/String;".
using HostArg = std::variant<std::int32_t, std::int64_t, double, std::string>;

// What a backend did with one call.
struct HostCallResult {
    bool called = false; // the method was found and ran to its end without throwing
    bool value = false;  // its boolean answer, for "()Z"-style methods; false otherwise
};

class HostBackend {
public:
    virtual ~HostBackend() = default;

    // Runs the static method `method` with JNI signature `signature` of the class `cls` (class path
    // with "/" separators) and waits for it. A missing class or method, or a method that fails,
    // reports called = false and leaves nothing behind.
    virtual HostCallResult call(std::string_view cls, std::string_view method, std::string_view signature,
                                std::span<const HostArg> args) = 0;
};
