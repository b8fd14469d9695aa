/*
 * Simulates playback with a map of active sounds and a clock. play() adds an entry under a rising
 * id, update() ages the entries and takes out those whose time is up, and stop() takes one out
 * early without running its finish call-back. Along the way each event is appended to a bounded
 * list that clearRecords() can empty without touching the active sounds.
 */
#include "engine/platform/headless/RecordingAudioBackend.h"

#include <algorithm>

namespace engine {

std::size_t RecordingAudioBackend::countPlays(const std::string& path) const {
    return static_cast<std::size_t>(
        std::count_if(m_plays.begin(), m_plays.end(), [&](const Play& p) { return p.path == path; }));
}

std::vector<std::string> RecordingAudioBackend::getPlayingPaths() const {
    std::vector<std::string> paths;
    for (const auto& [id, sound] : m_active)
        paths.push_back(sound.play.path); // ids rise with time
    return paths;
}

// An id that is unknown, stopped or ended reads as 0, the same as a muted sound.
float RecordingAudioBackend::getVolume(int audioId) const {
    auto it = m_active.find(audioId);
    return it == m_active.end() ? 0.0f : it->second.play.volume;
}

void RecordingAudioBackend::clearRecords() {
    m_plays.clear();
    m_stopped.clear();
    m_finished.clear();
    m_preloads.clear();
    m_uncached.clear();
}

// Dropping half at once keeps the costly front erase rare: at 4096 entries the oldest 2048 go, and
// the list holds 2049 after the append.
template <class T> void RecordingAudioBackend::record(std::vector<T>& list, T entry) {
    if (list.size() >= kRecordLimit)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(kRecordLimit / 2));
    list.push_back(std::move(entry));
}

double RecordingAudioBackend::durationOf(const std::string& path) const {
    auto it = m_durations.find(path);
    return it == m_durations.end() ? m_defaultDuration : it->second;
}

int RecordingAudioBackend::play(const std::string& path, bool loop, float volume) {
    // A missing path uses up no id and leaves no play record.
    if (m_missing.count(path)) return AudioEngine::kInvalidAudioId;
    const int id = m_nextId++;
    Sound sound;
    sound.play = {id, path, loop, volume};
    record(m_plays, sound.play);
    m_active.emplace(id, std::move(sound));
    return id;
}

void RecordingAudioBackend::stop(int audioId) {
    if (m_active.erase(audioId) != 0) record(m_stopped, audioId);
}

void RecordingAudioBackend::stopAll() {
    for (const auto& [id, sound] : m_active)
        record(m_stopped, id);
    m_active.clear();
}

void RecordingAudioBackend::setVolume(int audioId, float volume) {
    auto it = m_active.find(audioId);
    if (it != m_active.end()) it->second.play.volume = volume;
}

void RecordingAudioBackend::preload(const std::string& path, AudioEngine::PreloadCallback callback) {
    const bool loaded = !path.empty() && m_missing.count(path) == 0;
    if (loaded) record(m_preloads, path);
    if (callback) callback(loaded);
}

void RecordingAudioBackend::uncache(const std::string& path) {
    record(m_uncached, path);
}

void RecordingAudioBackend::uncacheAll() {
    // The asterisk stands for all paths in the uncached list.
    record(m_uncached, std::string("*"));
}

void RecordingAudioBackend::setFinishCallback(int audioId, AudioEngine::FinishCallback callback) {
    auto it = m_active.find(audioId);
    if (it != m_active.end()) it->second.onFinish = std::move(callback);
}

void RecordingAudioBackend::update(float dt) {
    if (m_paused) return;
    std::vector<Sound> ended;
    for (auto it = m_active.begin(); it != m_active.end();) {
        Sound& sound = it->second;
        const double duration = durationOf(sound.play.path);
        sound.elapsed += dt;
        // The tolerance absorbs rounding in the summed steps: with a duration of 3 s, an elapsed
        // time of 2.9999995 s already ends the sound. A duration of 0 ends on the first unpaused
        // update.
        if (!sound.play.loop && duration >= 0.0 && sound.elapsed >= duration - 1e-6) {
            ended.push_back(std::move(sound));
            it = m_active.erase(it);
        } else {
            ++it;
        }
    }
    // Call-backs last: they may start or stop sounds.
    for (Sound& sound : ended) {
        // The sound has already left m_active, so isPlaying() is false for this id inside its own
        // call-back.
        record(m_finished, sound.play.id);
        if (sound.onFinish) sound.onFinish(sound.play.id, sound.play.path);
    }
}

} // namespace engine
