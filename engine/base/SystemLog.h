#pragma once
// SystemLog: lines for the system's log, under a tag (syslog on the desktop: the tag is the ident, the
// line goes at debug priority). A test may route the lines to a sink of its own instead.

#include <functional>
#include <string_view>

namespace engine {

class SystemLog final {
public:
    SystemLog() = delete;

    using Sink = std::function<void(std::string_view tag, std::string_view line)>;

    /// Writes one debug line under `tag`.
    static void debug(std::string_view tag, std::string_view line);
    /// Sends every later line to `sink` instead of the system log; an empty sink restores the log.
    static void setSink(Sink sink);
};

} // namespace engine
