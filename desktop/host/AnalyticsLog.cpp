/*
 * Appends analytics events to a file, opening and closing it for each one, so no descriptor is
 * held between events. An append reads the clock, opens the path, checks what it opened and only
 * then formats and writes the line. The sole state that changes between calls is the refused flag,
 * which ends all later appends early.
 */
#include "desktop/host/AnalyticsLog.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string isoTime(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    // A year too large for std::tm makes this fail; the event is then still written, with an empty
    // time.
    if (gmtime_r(&time, &utc) == nullptr) return {};
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path file, std::function<std::int64_t()> wallClock,
                           std::function<void(const std::string& text)> onRefused)
    : m_path(std::move(file)), m_wallClock(std::move(wallClock)), m_onRefused(std::move(onRefused)) {}

std::string AnalyticsLog::formatLine(const std::string& category, const std::string& action, double value,
                                     std::int64_t time) {
    // The ordered variant keeps insertion order; plain json would sort the keys.
    nlohmann::ordered_json line;
    line["category"] = category;
    line["action"] = action;
    line["value"] = value;
    line["time"] = isoTime(time);
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsLog::append(const std::string& category, const std::string& action, double value) const {
    if (m_refused) return false;
    const std::int64_t now = m_wallClock ? m_wallClock()
                                         : std::chrono::duration_cast<std::chrono::seconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count();
    std::error_code error;
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), error);
    // Without waiting: opening a pipe that nobody reads would otherwise hold the game up until a signal.
    const int fd =
        ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Other failures, such as a denied permission, leave the flag unset, so the next event
        // tries again.
        if (errno == ENXIO) refuse(); // a pipe without a reader, or a device that is not there
        return false;
    }
    struct stat status {};
    // Checked on the open descriptor, which also catches a pipe that does have a reader.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        refuse();
        return false;
    }
    const std::string line = formatLine(category, action, value, now) + '\n';
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // close comes first in the test, so the descriptor is released even after a short write.
    return ::close(fd) == 0 && written == line.size();
}

void AnalyticsLog::refuse() const {
    // Set before the callback runs, so an append made from within it returns at once.
    m_refused = true;
    if (m_onRefused)
        m_onRefused(m_path.string() + " is not a regular file; the game's analytics events are not logged.");
}
