#include "desktop/host/DesktopHostStore.h"

#include "engine/base/FileUtils.h"
#include "engine/base/SaveWriter.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// Whether something other than a regular file (or a link to one) stands at `path`; a missing one
// does not count.
bool isNotARegularFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status link = fs::symlink_status(path, error);
    if (error || link.type() == fs::file_type::not_found) return false;
    return !fs::is_regular_file(fs::status(path, error)) || static_cast<bool>(error);
}

// The text at `path` when it is a regular file within the read limit.
std::optional<std::string> readState(const fs::path& path) {
    if (isNotARegularFile(path)) return std::nullopt;
    return engine::FileUtils::readWholeFile(path.string(), DesktopHostStore::kReadLimit);
}

std::string damagedText(const std::string& setAsidePath, const std::string& replacement) {
    const std::string what = "The leaderboard and sign-in file";
    if (setAsidePath.empty()) return what + " could not be read, nor be set aside; " + replacement + ".";
    return what + " could not be read; it was set aside as " + fs::path(setAsidePath).filename().string() +
           " and " + replacement + ".";
}

} // namespace

DesktopHostStore::DesktopHostStore(fs::path file) : m_path(std::move(file)) {
    load();
}

void DesktopHostStore::setSignedIn(bool signedIn) {
    m_state.signedIn = signedIn;
    save();
}

void DesktopHostStore::setNotificationsEnabled(bool enabled) {
    m_state.notificationsEnabled = enabled;
    save();
}

void DesktopHostStore::submitScore(const std::string& leaderboard, std::int64_t score, std::int64_t time) {
    m_state.submitScore(leaderboard, {score, time});
    save();
}

std::vector<LeaderboardEntry> DesktopHostStore::getLeaderboard(const std::string& leaderboard) const {
    const auto found = m_state.leaderboards.find(leaderboard);
    return found == m_state.leaderboards.end() ? std::vector<LeaderboardEntry>{} : found->second;
}

std::optional<std::string> DesktopHostStore::takeLoadNotice() {
    std::optional<std::string> notice;
    notice.swap(m_loadNotice);
    return notice;
}

void DesktopHostStore::load() {
    // The file of an older version's plain temporary name is a leftover of an interrupted write.
    std::error_code ignored;
    fs::remove(fs::path(m_path) += ".tmp", ignored);
    const std::optional<std::string> lastGood = readState(getLastGoodPath());
    if (lastGood) m_lastGoodText = *lastGood;

    std::error_code error;
    if (fs::symlink_status(m_path, error).type() == fs::file_type::not_found) return; // a first launch
    const std::optional<std::string> text = readState(m_path);
    DesktopHostState::Decoded decoded = text ? DesktopHostState::decode(*text) : DesktopHostState::Decoded{};
    if (decoded.intact) {
        m_state = std::move(decoded.state);
        m_savedText = *text;
        return;
    }
    // Damaged: kept as it was for inspection, and the last good generation comes back in its place.
    const std::string aside = setAside();
    const DesktopHostState::Decoded previous =
        lastGood ? DesktopHostState::decode(*lastGood) : DesktopHostState::Decoded{};
    std::string replacement;
    if (previous.intact) {
        m_state = previous.state;
        replacement = "its last good copy was restored";
    } else {
        m_state = std::move(decoded.state);
        replacement =
            m_state == DesktopHostState{} ? "a new one was started" : "what could be read of it was kept";
    }
    m_loadNotice = damagedText(aside, replacement);
    // Where it could be moved, the state takes its place at once, so the next start finds it whole.
    if (!aside.empty()) save();
}

std::string DesktopHostStore::setAside() const {
    for (int attempt = 1; attempt < 100; ++attempt) {
        std::string aside = m_path.string() + kDamagedSuffix;
        if (attempt > 1) {
            aside += '-';
            aside += std::to_string(attempt);
        }
        std::error_code error;
        if (fs::symlink_status(aside, error).type() != fs::file_type::not_found) continue;
        // A rename moves the entry itself: a pipe or a device in the file's place is never opened.
        fs::rename(m_path, aside, error);
        return error ? std::string{} : aside;
    }
    return {};
}

bool DesktopHostStore::save() {
    const std::string text = m_state.encode();
    if (text == m_savedText) return true;
    std::error_code error;
    if (m_path.has_parent_path()) fs::create_directories(m_path.parent_path(), error);
    engine::SaveWriter& writer = engine::SaveWriter::getInstance();
    // The generation the file holds now becomes the last good one (the first one is its own), written
    // first: a write of the newest that goes wrong leaves the one before it to come back to.
    const std::string& previous = m_savedText.empty() ? text : m_savedText;
    if (previous != m_lastGoodText && writer.writeFile(getLastGoodPath().string(), previous))
        m_lastGoodText = previous;
    // Through the game's writer, so that a score joins the game over's transaction.
    const bool written = writer.writeFile(m_path.string(), text);
    if (written) m_savedText = text;
    return written;
}
