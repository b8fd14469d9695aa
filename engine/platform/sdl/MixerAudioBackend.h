// The desktop sound backend on SDL2_mixer: effects are decoded whole into a cache of chunks and mixed
// by our own voices; long files (bigger than the streaming threshold) play on SDL_mixer's one music
// stream instead, while it is free. Whatever starts or stops (an effect, the music, a switch turned
// off or on) ramps in or out over a few milliseconds instead of cutting, which clicks. Ids start at
// 0, grow, and are never reused. Ends are seen on the audio thread; they are queued and the finish
// call-backs run on the main thread from update(), which also halts a stream once it has faded
// out. The backend owns its chunks, its music and the audio device it opened (all held by its
// mixer state, which only the source file sees). Only one instance may exist at a time.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class MixerAudioBackend final : public AudioEngine::Backend {
public:
    // Effects playing at once (their fade-outs aside).
    static constexpr int kChannels = 32;
    static constexpr std::uintmax_t kDefaultStreamThreshold = 512 * 1024;
    // Every channel and the music play at this share of the mixer's full scale (about −6 dB), so
    // the music and overlapping effects, each loud on its own, add up without clipping. One gain
    // for all keeps their levels relative to each other.
    static constexpr float kOutputGain = 0.5f;
    // A stop, a change of volume and the music's start ramp over this long: short enough to be
    // heard as at once, long enough that the waveform does not jump.
    static constexpr double kFadeSeconds = 0.008;
    // An effect starts over this long: its file brings its own attack, which this must not dull.
    static constexpr double kStartSeconds = 0.001;

    // Opens the default audio device (or the dummy one under SDL_AUDIODRIVER=dummy).
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // False when no audio device could be opened: then nothing plays and play() answers −1.
    bool isOpen() const;
    // Files at least this big stream as music; smaller ones are decoded whole.
    void setStreamThreshold(std::uintmax_t bytes);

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
    // Without an audio device every preload fails, whatever the file.
    bool canLoadSounds() const override { return isOpen(); }

    // Decoded effects in the cache.
    std::size_t getCachedCount() const;
    // Whether the sound plays on the music stream.
    bool isStreamed(int audioId) const;

private:
    class Mixer;
    std::unique_ptr<Mixer> m_mixer;
};

} // namespace engine
