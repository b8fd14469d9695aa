#pragma once
// The JNI method signatures the host bridge speaks: parameters of int "I", boolean "Z", long "J",
// double "D" and java.lang.String, returning void "V" or boolean "Z". Both backends check a call's
// arguments against its signature with these before anything runs.

#include "host/HostBackend.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct HostSignature {
    std::string parameters; // one letter per parameter, 'L' standing for a java.lang.String
    char returnType = 'V';  // 'V' or 'Z'
};

// The parsed signature, or nothing for one outside the forms above.
std::optional<HostSignature> parseHostSignature(std::string_view signature);

// True when there is one argument per parameter, each of the parameter's kind: std::int32_t for "I"
// and "Z", std::int64_t for "J", double for "D", std::string for a String.
bool argsMatchSignature(const HostSignature& signature, std::span<const HostArg> args);
