#include "desktop/host/DesktopHostStore.h"

#include "engine/base/FileUtils.h"
#include "engine/base/SaveWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>

using nlohmann::json;

namespace {

void keepBest(std::vector<LeaderboardEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
    if (entries.size() > DesktopHostStore::kLeaderboardSize)
        entries.resize(DesktopHostStore::kLeaderboardSize);
}

// The deepest nesting of arrays and objects in a JSON text, counted without parsing it (brackets
// inside strings do not count); stops counting once `limit` is passed.
std::size_t nestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

} // namespace

DesktopHostStore::DesktopHostStore(std::filesystem::path file) : m_path(std::move(file)) {
    load();
}

void DesktopHostStore::setSignedIn(bool signedIn) {
    m_signedIn = signedIn;
    save();
}

void DesktopHostStore::setNotificationsEnabled(bool enabled) {
    m_notificationsEnabled = enabled;
    save();
}

void DesktopHostStore::submitScore(const std::string& leaderboard, std::int64_t score, std::int64_t time) {
    std::vector<LeaderboardEntry>& entries = m_leaderboards[leaderboard];
    entries.push_back({score, time});
    keepBest(entries);
    save();
}

std::vector<LeaderboardEntry> DesktopHostStore::getLeaderboard(const std::string& leaderboard) const {
    const auto found = m_leaderboards.find(leaderboard);
    return found == m_leaderboards.end() ? std::vector<LeaderboardEntry>{} : found->second;
}

void DesktopHostStore::load() {
    // The file of an older version's plain temporary name is a leftover of an interrupted write.
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(m_path) += ".tmp", ignored);
    // A file larger or deeper than any this host writes is not parsed: it could cost gigabytes.
    const std::optional<std::string> text = engine::FileUtils::readWholeFile(m_path.string(), kReadLimit);
    if (!text || nestingDepth(*text, kDepthLimit) > kDepthLimit) return;
    // Read field by field: whatever is missing or of the wrong kind keeps its default.
    const json root = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) return;
    if (const auto it = root.find("signedIn"); it != root.end() && it->is_boolean())
        m_signedIn = it->get<bool>();
    if (const auto it = root.find("notifications"); it != root.end() && it->is_boolean())
        m_notificationsEnabled = it->get<bool>();
    const auto boards = root.find("leaderboards");
    if (boards == root.end() || !boards->is_object()) return;
    for (const auto& [name, list] : boards->items()) {
        if (!list.is_array()) continue;
        std::vector<LeaderboardEntry> entries;
        for (const json& item : list) {
            if (!item.is_object()) continue;
            const auto score = item.find("score");
            const auto time = item.find("time");
            if (score == item.end() || !score->is_number_integer()) continue;
            LeaderboardEntry entry;
            entry.score = score->get<std::int64_t>();
            if (time != item.end() && time->is_number_integer()) entry.time = time->get<std::int64_t>();
            entries.push_back(entry);
        }
        keepBest(entries);
        if (!entries.empty()) m_leaderboards[name] = std::move(entries);
    }
}

bool DesktopHostStore::save() const {
    json boards = json::object();
    for (const auto& [name, entries] : m_leaderboards) {
        json list = json::array();
        for (const LeaderboardEntry& entry : entries)
            list.push_back({{"score", entry.score}, {"time", entry.time}});
        boards[name] = std::move(list);
    }
    const json root = {
        {"signedIn", m_signedIn}, {"notifications", m_notificationsEnabled}, {"leaderboards", boards}};
    const std::string text = root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

    std::error_code error;
    if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), error);
    // Through the game's writer, so that a score joins the game over's transaction.
    return engine::SaveWriter::getInstance().writeFile(m_path.string(), text);
}
