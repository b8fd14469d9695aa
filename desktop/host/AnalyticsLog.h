#pragma once
// AnalyticsLog: the desktop's analytics back end. Every event becomes one line of JSON appended to a
// log file in the data directory:
//   {"category":"UX","action":"Pause_Btn_Resume","value":1.0,"time":"2026-05-01T12:00:00Z"}
// Texts are escaped as JSON requires; malformed UTF-8 becomes U+FFFD; a value that is not a finite
// number is written as null. The log is opened without waiting: something other than a regular file
// in its place (a pipe nobody reads, a device) is refused, said once, and no event is logged after it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class AnalyticsLog final {
public:
    static constexpr const char* kFileName = "analytics.log";

    // `wallClock` gives seconds since 1970 (UTC); without one the system clock is read. `onRefused`
    // hears, once, why the log was refused.
    explicit AnalyticsLog(std::filesystem::path file, std::function<std::int64_t()> wallClock = {},
                          std::function<void(const std::string& text)> onRefused = {});

    // Appends one event; false if the file could not be written (the event is then lost).
    bool append(const std::string& category, const std::string& action, double value) const;

    // The line of one event, without its line break.
    static std::string formatLine(const std::string& category, const std::string& action, double value,
                                  std::int64_t time);

    const std::filesystem::path& getPath() const { return m_path; }

private:
    void refuse() const;

    std::filesystem::path m_path;
    std::function<std::int64_t()> m_wallClock;
    std::function<void(const std::string& text)> m_onRefused;
    mutable bool m_refused = false; // not a regular file: nothing more is tried
};
