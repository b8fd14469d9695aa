// The game's sound player: play, stop, pause and resume by id, preload and uncache by path, and a
// call-back when a sound ends. The calls go to the process-wide current backend (SDL_mixer on the
// desktop, a recording one in headless runs), which AudioEngine owns once it is set. Without a
// backend nothing plays and play() answers kInvalidAudioId. Main thread only: backends deliver
// finish call-backs from update(), which the platform's frame driver calls once a frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioEngine final {
public:
    static constexpr int kInvalidAudioId = -1;
    using FinishCallback = std::function<void(int audioId, const std::string& path)>;
    using PreloadCallback = std::function<void(bool loaded)>;

    // What a sound backend does. Ids are non-negative and never reused within a process.
    class Backend {
    public:
        virtual ~Backend() = default;
        // Starts `path`; volume 0..1. Negative when nothing plays (missing file, no channel).
        virtual int play(const std::string& path, bool loop, float volume) = 0;
        virtual void stop(int audioId) = 0;
        virtual void stopAll() = 0;
        virtual void pauseAll() = 0;
        virtual void resumeAll() = 0;
        virtual void setVolume(int audioId, float volume) = 0;
        // Loads `path` ahead of time; `callback` (may be empty) hears whether it loaded.
        virtual void preload(const std::string& path, PreloadCallback callback) = 0;
        virtual void uncache(const std::string& path) = 0;
        virtual void uncacheAll() = 0;
        // Called once when `audioId` ends by itself (not when stopped). Empty clears it.
        virtual void setFinishCallback(int audioId, FinishCallback callback) = 0;
        virtual bool isPlaying(int audioId) const = 0;
        // Advances the backend's clock; finish call-backs run from here.
        virtual void update(float dt) = 0;
        // False when this backend can load no sound at all (no audio device): its preloads then
        // fail whatever the file, so a failed preload says nothing of the file itself.
        virtual bool canLoadSounds() const { return true; }
    };

    // Replaces the current backend (null: none); the old one is destroyed.
    static void setBackend(std::unique_ptr<Backend> backend);
    static Backend* getBackend();

    static int play2d(const std::string& path, bool loop = false, float volume = 1.0f);
    static void stop(int audioId);
    static void stopAll();
    static void pauseAll();
    static void resumeAll();
    static void setVolume(int audioId, float volume);
    static void preload(const std::string& path, PreloadCallback callback = {});
    static void uncache(const std::string& path);
    static void uncacheAll();
    static void setFinishCallback(int audioId, FinishCallback callback);
    static bool isPlaying(int audioId);
    static void update(float dt);

    AudioEngine() = delete;
};

} // namespace engine
