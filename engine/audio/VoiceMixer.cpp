/*
 * Voices wait in a vector in the order they started; mix() scales the bed, then adds each voice
 * and erases those that are done. Stopping a voice only marks it and aims its ramp at zero, so its
 * removal happens in a later mix(). The same ramp type drives the voices and the bed.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VoiceMixer::Ramp::moveTo(float to, int frames) {
    target = to;
    if (frames <= 0) {
        gain = to;
        step = 0.0f;
        return;
    }
    // The ramp starts from the present gain, so a new target in mid-ramp causes no jump. From 1.0
    // to 0.0 over 4 frames the step is -0.25.
    step = (to - gain) / static_cast<float>(frames);
}

void VoiceMixer::Ramp::advance() {
    if (gain == target) return;
    gain += step;
    // Land on the target exactly rather than overshoot it by rounding.
    if ((step > 0.0f && gain >= target) || (step < 0.0f && gain <= target) || step == 0.0f) gain = target;
}

VoiceMixer::VoiceMixer(int channels, int fadeFrames)
    : m_channels(std::max(1, channels)), m_fadeFrames(std::max(1, fadeFrames)) {
    m_voices.reserve(kMaxVoices);
}

VoiceMixer::Voice* VoiceMixer::find(int id) {
    for (Voice& voice : m_voices) {
        // A fading voice is not found, so a second stop() does not restart its fade and setGain()
        // cannot bring it back.
        if (voice.id == id && !voice.stopping) return &voice;
    }
    return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::find(int id) const {
    return const_cast<VoiceMixer*>(this)->find(id);
}

void VoiceMixer::makeRoom() {
    if (m_voices.size() < kMaxVoices) return;
    // Voices are kept in the order they started, so the first fading one is the oldest.
    const auto fading =
        std::find_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.stopping; });
    // The erased voice is cut off before its fade is over. If none is fading, the list stays full
    // and start() refuses.
    if (fading != m_voices.end()) m_voices.erase(fading);
}

bool VoiceMixer::start(int id, const std::int16_t* samples, std::size_t frames, bool loop, float gain,
                       int rampInFrames) {
    if (samples == nullptr || frames == 0) return false;
    makeRoom();
    if (m_voices.size() >= kMaxVoices) return false;
    Voice voice;
    voice.id = id;
    voice.samples = samples;
    voice.frames = frames;
    voice.loop = loop;
    // A new voice's gain is 0, so this ramp rises from silence; with rampInFrames 0 it begins at
    // full `gain`.
    voice.ramp.moveTo(gain, rampInFrames);
    m_voices.push_back(voice);
    return true;
}

void VoiceMixer::stop(int id) {
    if (Voice* voice = find(id)) {
        voice->stopping = true;
        voice->ramp.moveTo(0.0f, m_fadeFrames);
    }
}

void VoiceMixer::stopAll() {
    for (Voice& voice : m_voices) {
        // Aiming a fading voice again would spread what is left of its fade over another
        // m_fadeFrames.
        if (voice.stopping) continue;
        voice.stopping = true;
        voice.ramp.moveTo(0.0f, m_fadeFrames);
    }
}

void VoiceMixer::setGain(int id, float gain) {
    if (Voice* voice = find(id)) voice->ramp.moveTo(gain, m_fadeFrames);
}

void VoiceMixer::removeUsing(const std::int16_t* samples) {
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [samples](const Voice& v) { return v.samples == samples; }),
                   m_voices.end());
}

void VoiceMixer::removeAll() {
    m_voices.clear();
}

void VoiceMixer::fadeBedOut() {
    m_bed.moveTo(0.0f, m_fadeFrames);
}

void VoiceMixer::fadeBedIn(int frames) {
    // Forces the rise to begin at silence, even when a fade-out was still under way.
    m_bed.gain = 0.0f;
    m_bed.moveTo(1.0f, frames);
}

void VoiceMixer::silenceBed() {
    m_bed.moveTo(0.0f, 0);
}

void VoiceMixer::resetBed() {
    m_bed.moveTo(1.0f, 0);
}

bool VoiceMixer::isPlaying(int id) const {
    return find(id) != nullptr;
}

namespace {
std::int16_t saturate(float value) {
    return static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
}
} // namespace

void VoiceMixer::mix(std::int16_t* out, std::size_t frames, std::vector<int>& ended) {
    const auto channels = static_cast<std::size_t>(m_channels);
    // Both values matter: when a fade-out has just been asked for, the gain is still 1 and only
    // the target differs.
    if (m_bed.gain != 1.0f || m_bed.target != 1.0f) {
        for (std::size_t frame = 0; frame < frames; ++frame) {
            // Advances once a frame, not once a sample, so all channels of a frame get the same
            // gain.
            m_bed.advance();
            std::int16_t* at = out + frame * channels;
            for (std::size_t c = 0; c < channels; ++c)
                at[c] = saturate(static_cast<float>(at[c]) * m_bed.gain);
        }
    }
    // Comes after the bed, so bed fades run on during a pause. A voice stopped while paused keeps
    // its place until mixing resumes.
    if (m_paused) return;
    for (auto voice = m_voices.begin(); voice != m_voices.end();) {
        bool finished = false;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            // Tested before reading, so a loop wraps inside the buffer: 3 looping frames mixed
            // into 5 are read as 0, 1, 2, 0, 1.
            if (voice->position >= voice->frames) {
                if (!voice->loop) {
                    finished = true;
                    break;
                }
                voice->position = 0;
            }
            voice->ramp.advance();
            const std::int16_t* from = voice->samples + voice->position * channels;
            std::int16_t* at = out + frame * channels;
            for (std::size_t c = 0; c < channels; ++c)
                at[c] = saturate(static_cast<float>(at[c]) + static_cast<float>(from[c]) * voice->ramp.gain);
            ++voice->position;
            if (voice->stopping && voice->ramp.gain == 0.0f) break;
        }
        // Catches a voice whose last frame fills the buffer's last frame: 100 frames into a buffer
        // of 100 leave the loop without meeting the test at its top. It is then reported in this
        // call, not the next.
        if (!finished && voice->position >= voice->frames && !voice->loop) finished = true;
        // Tested before the plain end, so a voice that runs out of samples during its fade is not
        // reported either.
        if (voice->stopping && (voice->ramp.gain == 0.0f || finished)) {
            voice = m_voices.erase(voice); // stopped: not an end of its own
        } else if (finished) {
            ended.push_back(voice->id);
            voice = m_voices.erase(voice);
        } else {
            ++voice;
        }
    }
}

} // namespace engine
