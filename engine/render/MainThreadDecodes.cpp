/*
 * Keeps one process-wide list of decodes and a running count; taking the list empties it but
 * leaves the count alone.
 */
#include "engine/render/MainThreadDecodes.h"

#include <utility>

namespace engine {

namespace {
struct Notes {
    std::vector<MainThreadDecodes::Decode> pending;
    long total = 0;
};

Notes& notes() {
    static Notes state;
    return state;
}
} // namespace

void MainThreadDecodes::note(std::string path, double milliseconds) {
    Notes& state = notes();
    state.pending.push_back(Decode{std::move(path), milliseconds});
    ++state.total;
}

std::vector<MainThreadDecodes::Decode> MainThreadDecodes::take() {
    std::vector<Decode> taken;
    // Swapping with an empty vector hands over the entries without copying them.
    taken.swap(notes().pending);
    return taken;
}

long MainThreadDecodes::total() {
    return notes().total;
}

} // namespace engine
