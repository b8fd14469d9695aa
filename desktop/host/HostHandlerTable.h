#pragma once
// HostHandlerTable: a host backend made of C++ handlers, one per (method, JNI signature), whatever
// the class path. A call with no handler is missing, as on a host that lacks the method; the
// arguments are checked against the signature before a handler runs. Owns its handlers.

#include "host/HostBackend.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

// Answers one call; `args` match the signature the handler was registered under.
using HostHandler = std::function<HostCallResult(std::span<const HostArg> args)>;

class HostHandlerTable final : public HostBackend {
public:
    // Adds or replaces the handler of `method` with `signature`.
    void set(const std::string& method, const std::string& signature, HostHandler handler);
    // Removes it; true if there was one.
    bool remove(const std::string& method, const std::string& signature);
    // Removes every handler of a method not in `methods`.
    void retainMethods(const std::set<std::string>& methods);
    bool has(const std::string& method, const std::string& signature) const;
    std::size_t size() const { return m_handlers.size(); }

    HostCallResult call(std::string_view cls, std::string_view method, std::string_view signature,
                        std::span<const HostArg> args) override;

private:
    std::map<std::pair<std::string, std::string>, HostHandler> m_handlers;
};
