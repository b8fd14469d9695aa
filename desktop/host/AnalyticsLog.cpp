/*
 * Formats events as JSON lines and appends them to a file that is opened anew for each event, so
 * no handle is held between calls.
 */
#include "desktop/host/AnalyticsLog.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <system_error>

namespace {

std::string isoTime(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // A time the calendar cannot express gives an empty text; 0 gives 1970-01-01T00:00:00Z.
    if (gmtime_r(&time, &utc) == nullptr) return {};
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path file, std::function<std::int64_t()> wallClock)
    : m_path(std::move(file)), m_wallClock(std::move(wallClock)) {}

std::string AnalyticsLog::formatLine(const std::string& category, const std::string& action, double value,
                                     std::int64_t time) {
    nlohmann::ordered_json line;
    line["category"] = category;
    line["action"] = action;
    line["value"] = value;
    line["time"] = isoTime(time);
    // Indent -1 keeps the object on one line, and line breaks inside texts are escaped, so an
    // event never spans two lines.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsLog::append(const std::string& category, const std::string& action, double value) const {
    const std::int64_t now = m_wallClock ? m_wallClock()
                                         : std::chrono::duration_cast<std::chrono::seconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count();
    // A folder that cannot be made does not throw; the failure shows when the file does not open.
    std::error_code error;
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), error);
    std::ofstream out(m_path, std::ios::binary | std::ios::app);
    out << formatLine(category, action, value, now) << '\n';
    // Flushed before the state is read, as a write error could otherwise appear only on closing,
    // after the result was returned.
    out.flush();
    return static_cast<bool>(out);
}
