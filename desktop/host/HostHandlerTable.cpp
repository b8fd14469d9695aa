/*
 * Finds a handler by the exact text of method and signature, checks the arguments against the
 * parsed signature, then runs it; a failure before that point returns a default-constructed
 * result.
 */
#include "desktop/host/HostHandlerTable.h"

#include "host/HostSignature.h"

void HostHandlerTable::set(const std::string& method, const std::string& signature, HostHandler handler) {
    m_handlers[{method, signature}] = std::move(handler);
}

bool HostHandlerTable::remove(const std::string& method, const std::string& signature) {
    return m_handlers.erase({method, signature}) > 0;
}

void HostHandlerTable::retainMethods(const std::set<std::string>& methods) {
    std::erase_if(m_handlers, [&](const auto& entry) { return !methods.contains(entry.first.first); });
}

bool HostHandlerTable::has(const std::string& method, const std::string& signature) const {
    return m_handlers.contains({method, signature});
}

HostCallResult HostHandlerTable::call(std::string_view /*cls*/, std::string_view method,
                                      std::string_view signature, std::span<const HostArg> args) {
    const auto found = m_handlers.find({std::string(method), std::string(signature)});
    // An empty handler stored under the key counts as missing too, since calling an empty
    // std::function would throw.
    if (found == m_handlers.end() || !found->second) return {};
    const std::optional<HostSignature> parsed = parseHostSignature(signature);
    if (!parsed || !argsMatchSignature(*parsed, args)) return {};
    // A copy: the handler may replace or remove itself while it runs.
    const HostHandler handler = found->second;
    HostCallResult result = handler(args);
    // For a void signature such as ()V, whatever value the handler set is replaced with false.
    if (parsed->returnType == 'V') result.value = false;
    return result;
}
