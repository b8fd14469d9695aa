// The desktop sound backend on SDL2_mixer: effects play on mixer channels from decoded chunks
// kept in a cache; long files (bigger than the streaming threshold) play on SDL_mixer's one music
// stream instead, while it is free. Ids start at 0, grow, and are never reused. SDL_mixer reports
// ends on its audio thread; they are queued and the finish call-backs run on the main thread from
// update(). The backend owns its chunks, its music and the audio device it opened. Only one
// instance may exist at a time.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <SDL2/SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class MixerAudioBackend final : public AudioEngine::Backend {
public:
    static constexpr int kChannels = 32;
    static constexpr std::uintmax_t kDefaultStreamThreshold = 512 * 1024;
    // Every channel and the music play at this share of the mixer's full scale (about −6 dB), so
    // the music and overlapping effects, each loud on its own, add up without clipping. One gain
    // for all keeps their levels relative to each other.
    static constexpr float kOutputGain = 0.5f;

    // Opens the default audio device (or the dummy one under SDL_AUDIODRIVER=dummy).
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // False when no audio device could be opened: then nothing plays and play() answers −1.
    bool isOpen() const { return m_open; }
    // Files at least this big stream as music; smaller ones are decoded whole.
    void setStreamThreshold(std::uintmax_t bytes) { m_streamThreshold = bytes; }

    int play(const std::string& path, bool loop, float volume) override;
    void stop(int audioId) override;
    void stopAll() override;
    void pauseAll() override;
    void resumeAll() override;
    void setVolume(int audioId, float volume) override;
    void preload(const std::string& path, AudioEngine::PreloadCallback callback) override;
    void uncache(const std::string& path) override;
    void uncacheAll() override;
    void setFinishCallback(int audioId, AudioEngine::FinishCallback callback) override;
    bool isPlaying(int audioId) const override;
    void update(float dt) override;

    // Decoded effects in the cache.
    std::size_t getCachedCount() const { return m_chunks.size(); }
    // Whether the sound plays on the music stream.
    bool isStreamed(int audioId) const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    struct Playing {
        std::string path;     // as asked for, reported to the finish call-back
        std::string fullPath; // as found on the search path
        int channel = -1;     // −1: the music stream
        AudioEngine::FinishCallback callback;
    };

    static void onChannelFinished(int channel);
    static void onMusicFinished();
    void queueFinished(int audioId);
    Mix_Chunk* loadChunk(const std::string& fullPath);
    bool shouldStream(const std::string& fullPath) const;
    int playStreamed(const std::string& path, const std::string& fullPath, bool loop, float volume);

    bool m_open = false;
    bool m_paused = false;
    std::uintmax_t m_streamThreshold = kDefaultStreamThreshold;
    int m_nextId = 0;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks; // by full path
    std::unique_ptr<Mix_Music, MusicDeleter> m_music;
    std::map<int, Playing> m_playing; // main thread only

    // Shared with SDL_mixer's audio thread.
    std::array<std::atomic<int>, kChannels> m_channelIds{};
    std::atomic<int> m_musicId{AudioEngine::kInvalidAudioId};
    std::mutex m_finishedMutex;
    std::vector<int> m_finished;
};

} // namespace engine
