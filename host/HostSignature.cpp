/*
 * Reduces a JNI signature to one letter per parameter and a return type, then compares those
 * letters with the types a call's arguments hold.
 */
#include "host/HostSignature.h"

std::optional<HostSignature> parseHostSignature(std::string_view signature) {
    constexpr std::string_view kString = "Ljava/lang/String;";
    if (signature.empty() || signature.front() != '(') return std::nullopt;
    HostSignature parsed;
    std::size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        const char type = signature[i];
        if (type == 'I' || type == 'J' || type == 'D' || type == 'Z') {
            parsed.parameters.push_back(type);
            ++i;
        } else if (signature.substr(i, kString.size()) == kString) {
            // The whole class name shrinks to one letter, so "(Ljava/lang/String;J)V" gives
            // parameters "LJ".
            parsed.parameters.push_back('L');
            i += kString.size();
        } else {
            return std::nullopt;
        }
    }
    // What is left must be ")" and one return type.
    if (i + 2 != signature.size()) return std::nullopt;
    // An unclosed list ends the loop with i at the size and fails the test above, so here i is on
    // the closing bracket. For "(I)V", i is 2 and the size 4.
    parsed.returnType = signature[i + 1];
    if (parsed.returnType != 'V' && parsed.returnType != 'Z') return std::nullopt;
    return parsed;
}

bool argsMatchSignature(const HostSignature& signature, std::span<const HostArg> args) {
    if (signature.parameters.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        bool matches = false;
        switch (signature.parameters[i]) {
        case 'I':
        // HostArg has no bool alternative, so a boolean travels as std::int32_t.
        case 'Z':
            matches = std::holds_alternative<std::int32_t>(args[i]);
            break;
        case 'J':
            matches = std::holds_alternative<std::int64_t>(args[i]);
            break;
        case 'D':
            matches = std::holds_alternative<double>(args[i]);
            break;
        case 'L':
            matches = std::holds_alternative<std::string>(args[i]);
            break;
        default:
            // An unknown letter leaves matches false, so the call is refused.
            break;
        }
        if (!matches) return false;
    }
    return true;
}
