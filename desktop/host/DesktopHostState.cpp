#include "desktop/host/DesktopHostState.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using nlohmann::json;

namespace {

void keepBest(std::vector<LeaderboardEntry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
    if (entries.size() > DesktopHostState::kLeaderboardSize)
        entries.resize(DesktopHostState::kLeaderboardSize);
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

// Reads a boolean field into `value` when it is there; false when it is there but not a boolean.
bool readFlag(const json& root, const char* name, bool& value) {
    const auto it = root.find(name);
    if (it == root.end()) return true;
    if (!it->is_boolean()) return false;
    value = it->get<bool>();
    return true;
}

// One leaderboard's entries that can be read; false when some could not.
bool readEntries(const json& list, std::vector<LeaderboardEntry>& entries) {
    if (!list.is_array()) return false;
    bool intact = true;
    for (const json& item : list) {
        const auto score = item.is_object() ? item.find("score") : item.end();
        if (!item.is_object() || score == item.end() || !score->is_number_integer()) {
            intact = false;
            continue;
        }
        LeaderboardEntry entry;
        entry.score = score->get<std::int64_t>();
        if (const auto time = item.find("time"); time != item.end()) {
            if (time->is_number_integer())
                entry.time = time->get<std::int64_t>();
            else
                intact = false;
        }
        entries.push_back(entry);
    }
    keepBest(entries);
    return intact;
}

} // namespace

void DesktopHostState::submitScore(const std::string& leaderboard, LeaderboardEntry entry) {
    std::vector<LeaderboardEntry>& entries = leaderboards[leaderboard];
    entries.push_back(entry);
    keepBest(entries);
}

DesktopHostState::Decoded DesktopHostState::decode(std::string_view text) {
    Decoded decoded;
    // A text deeper than any this host writes is not parsed: its parse tree could cost gigabytes.
    if (nestingDepth(text, kDepthLimit) > kDepthLimit) return decoded;
    const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) return decoded;
    // Read field by field: whatever is of the wrong kind keeps its default.
    DesktopHostState& state = decoded.state;
    bool intact = readFlag(root, "signedIn", state.signedIn);
    intact = readFlag(root, "notifications", state.notificationsEnabled) && intact;
    if (const auto boards = root.find("leaderboards"); boards != root.end()) {
        if (!boards->is_object()) {
            intact = false;
        } else {
            for (const auto& [name, list] : boards->items()) {
                std::vector<LeaderboardEntry> entries;
                intact = readEntries(list, entries) && intact;
                if (!entries.empty()) state.leaderboards[name] = std::move(entries);
            }
        }
    }
    decoded.intact = intact;
    return decoded;
}

std::string DesktopHostState::encode() const {
    json boards = json::object();
    for (const auto& [name, entries] : leaderboards) {
        json list = json::array();
        for (const LeaderboardEntry& entry : entries)
            list.push_back({{"score", entry.score}, {"time", entry.time}});
        boards[name] = std::move(list);
    }
    const json root = {
        {"signedIn", signedIn}, {"notifications", notificationsEnabled}, {"leaderboards", boards}};
    return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
