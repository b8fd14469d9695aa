#include "engine/base/SystemLog.h"

#include <string>
#include <syslog.h>
#include <utility>

namespace engine {

namespace {
SystemLog::Sink& sink() {
    static SystemLog::Sink installed;
    return installed;
}
} // namespace

void SystemLog::debug(std::string_view tag, std::string_view line) {
    if (sink()) {
        sink()(tag, line);
        return;
    }
    // openlog keeps the ident pointer until closelog, so the string lives across both calls.
    const std::string ident(tag);
    openlog(ident.c_str(), LOG_PID, LOG_USER);
    syslog(LOG_DEBUG, "%.*s", static_cast<int>(line.size()), line.data());
    closelog();
}

void SystemLog::setSink(Sink sink) {
    engine::sink() = std::move(sink);
}

} // namespace engine
