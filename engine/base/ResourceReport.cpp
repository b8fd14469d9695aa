/*
 * Builds one line per unusable resource and passes it to the sink or standard error; both kinds of
 * report share one set of full paths, so the first for a path silences later ones.
 */
#include "engine/base/ResourceReport.h"

#include "engine/base/FileUtils.h"

#include <iostream>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct ReportState {
    std::mutex mutex;
    std::set<std::string> said;
    ResourceReport::Sink sink;
};

ReportState& state() {
    static ReportState s;
    return s;
}

// The path below the search path or the resource root it was found in, as the game names its
// resources.
std::string nameOf(const std::string& path) {
    const FileUtils& files = FileUtils::getInstance();
    std::string root = files.getResourceRoot();
    if (root.empty()) return path;
    if (root.back() != '/') root += '/';
    // The first matching search path wins: with root "/g" and search path "img", "/g/img/a.png"
    // becomes "a.png", while the added slash keeps "/g/img2/a.png" from matching.
    for (const std::string& search : files.getSearchPaths()) {
        std::string dir = search.empty() || search.front() == '/' ? search : root + search;
        if (!dir.empty() && dir.back() != '/') dir += '/';
        if (!dir.empty() && path.rfind(dir, 0) == 0) return path.substr(dir.size());
    }
    return path.rfind(root, 0) == 0 ? path.substr(root.size()) : path;
}

void say(const std::string& path, const std::string& line) {
    ReportState& s = state();
    // Held through the sink call too, so lines come out one at a time and a sink must not call
    // back into ResourceReport.
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.said.insert(path).second) return;
    if (s.sink)
        s.sink(line);
    else
        std::cerr << line << "\n" << std::flush;
}

} // namespace

void ResourceReport::damaged(const std::string& path) {
    say(path, "missing or damaged resource: " + nameOf(path));
}

void ResourceReport::refused(const std::string& path, const std::string& why) {
    say(path, "refused resource: " + nameOf(path) + ": " + why);
}

void ResourceReport::setSink(Sink sink) {
    ReportState& s = state();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
    // Cleared under the same lock as the swap, so the new sink hears again of paths already said.
    s.said.clear();
}

} // namespace engine
