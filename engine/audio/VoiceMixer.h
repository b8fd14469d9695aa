// Mixes the sounds that play into an audio device's buffer, sample by sample. Each voice borrows
// interleaved signed 16-bit samples in the device's format (their owner keeps them alive while the
// voice plays, and removes the voice before freeing them) and plays them once or in a loop at its
// gain. Whatever the buffer holds before the voices are added is the bed (the music stream), which
// has a gain of its own. Every change of a gain (a voice starting or stopping, a new volume, the bed
// fading) runs along a short linear ramp instead of a step: a step in the middle of a waveform is
// heard as a click. Not thread-safe: the owner serialises the audio thread's mix() with the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class VoiceMixer final {
public:
    // Voices playing at once, fading ones included; the oldest fading one gives way beyond it.
    static constexpr std::size_t kMaxVoices = 64;

    // `channels` interleaved samples make one frame; a stop and a bed fade take `fadeFrames`.
    VoiceMixer(int channels, int fadeFrames);

    // Starts voice `id` (ids are the caller's, unique among playing voices) over `frames` frames
    // at `samples`, reaching `gain` after `rampInFrames` frames (0: at once). False when the
    // playing voices (not fading out) fill kMaxVoices or there is nothing to play.
    bool start(int id, const std::int16_t* samples, std::size_t frames, bool loop, float gain,
               int rampInFrames);
    // Fades the voice out over fadeFrames; it then goes without being reported as ended.
    void stop(int id);
    void stopAll();
    // Moves the voice's gain to `gain` along a ramp of fadeFrames.
    void setGain(int id, float gain);
    // Drops at once every voice that reads `samples` (they are about to be freed), or every voice.
    void removeUsing(const std::int16_t* samples);
    void removeAll();
    // Paused voices neither sound nor advance; the bed is left alone.
    void setPaused(bool paused) { m_paused = paused; }

    // The bed fades to silence over fadeFrames and stays silent until fadeBedIn or resetBed.
    void fadeBedOut();
    // The bed rises from silence to full over `frames` frames.
    void fadeBedIn(int frames);
    // The bed silent at once (before a new stream starts in it).
    void silenceBed();
    // The bed at full gain at once (after what it held was stopped).
    void resetBed();
    // True once a bed fade-out has run its course.
    bool isBedSilent() const { return m_bed.gain == 0.0f && m_bed.target == 0.0f; }

    // Scales the bed in `out` (frames × channels samples) and adds every voice to it, saturating
    // at full scale. The ids of voices that played to their end are appended to `ended`.
    void mix(std::int16_t* out, std::size_t frames, std::vector<int>& ended);

    // Whether voice `id` plays and is not fading out.
    bool isPlaying(int id) const;
    // Voices in the mix, fading ones included.
    std::size_t getVoiceCount() const { return m_voices.size(); }

private:
    // A gain moving linearly towards its target, one step a frame.
    struct Ramp {
        float gain = 0.0f;
        float target = 0.0f;
        float step = 0.0f;
        void moveTo(float to, int frames);
        void advance();
    };
    struct Voice {
        int id = -1;
        const std::int16_t* samples = nullptr;
        std::size_t frames = 0;
        std::size_t position = 0; // in frames
        bool loop = false;
        bool stopping = false;
        Ramp ramp;
    };

    Voice* find(int id);
    const Voice* find(int id) const;
    void makeRoom();

    int m_channels = 2;
    int m_fadeFrames = 1;
    bool m_paused = false;
    std::vector<Voice> m_voices;
    Ramp m_bed{1.0f, 1.0f, 0.0f};
};

} // namespace engine
