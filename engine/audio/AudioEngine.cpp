/*
 * Passes each static call on to the one backend held in a function-local static, so callers never
 * hold a backend themselves. Volumes are clamped and negative ids are dropped on the way; with no
 * backend set, a call does nothing or answers with a failure value.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SoundFileCheck.h"
#include "engine/base/FileUtils.h"

#include <algorithm>

namespace engine {

namespace {
std::unique_ptr<AudioEngine::Backend>& current() {
    // Built on first use, so it is ready even for a call made during static initialisation; it
    // starts out null.
    static std::unique_ptr<AudioEngine::Backend> backend;
    return backend;
}
} // namespace

void AudioEngine::setBackend(std::unique_ptr<Backend> backend) {
    // The new backend is already constructed when the old one is destroyed here. For a backend
    // that allows a single instance, such as MixerAudioBackend, set null first.
    current() = std::move(backend);
}

AudioEngine::Backend* AudioEngine::getBackend() {
    return current().get();
}

int AudioEngine::play2d(const std::string& path, bool loop, float volume) {
    Backend* backend = getBackend();
    if (!backend || path.empty()) return kInvalidAudioId;
    return backend->play(path, loop, std::clamp(volume, 0.0f, 1.0f));
}

void AudioEngine::stop(int audioId) {
    if (Backend* backend = getBackend(); backend && audioId >= 0) backend->stop(audioId);
}

void AudioEngine::stopAll() {
    if (Backend* backend = getBackend()) backend->stopAll();
}

void AudioEngine::pauseAll() {
    if (Backend* backend = getBackend()) backend->pauseAll();
}

void AudioEngine::resumeAll() {
    if (Backend* backend = getBackend()) backend->resumeAll();
}

void AudioEngine::setVolume(int audioId, float volume) {
    if (Backend* backend = getBackend(); backend && audioId >= 0)
        backend->setVolume(audioId, std::clamp(volume, 0.0f, 1.0f));
}

void AudioEngine::preload(const std::string& path, PreloadCallback callback) {
    Backend* backend = getBackend();
    // A file that cannot be the sound it is named fails whether or not the backend decodes anything.
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    // An empty fullPath, a file that was not found, still goes to the backend, which reports the
    // result itself. On the failure path the callback runs before preload() returns.
    if (!backend || (!fullPath.empty() && !soundFileLooksPlayable(fullPath))) {
        if (callback) callback(false);
        return;
    }
    backend->preload(path, std::move(callback));
}

void AudioEngine::uncache(const std::string& path) {
    if (Backend* backend = getBackend()) backend->uncache(path);
}

void AudioEngine::uncacheAll() {
    if (Backend* backend = getBackend()) backend->uncacheAll();
}

void AudioEngine::setFinishCallback(int audioId, FinishCallback callback) {
    if (Backend* backend = getBackend(); backend && audioId >= 0)
        backend->setFinishCallback(audioId, std::move(callback));
}

bool AudioEngine::isPlaying(int audioId) {
    Backend* backend = getBackend();
    return backend && audioId >= 0 && backend->isPlaying(audioId);
}

void AudioEngine::update(float dt) {
    if (Backend* backend = getBackend()) backend->update(dt);
}

} // namespace engine
