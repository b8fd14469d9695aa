// Programme loudness after ITU-R BS.1770 (K-weighting, 400 ms blocks, absolute and relative gates),
// for raw 32-bit float samples at 48 kHz. A sound shorter than one block is measured as one block.
#pragma once

#include <string>
#include <vector>

namespace qbp::tools {

struct LoudnessResult {
    double lufs = -70;    // integrated loudness; -70 for silence
    double peakDb = -120; // sample peak, dBFS
};

// `samples` are interleaved with `channels` channels at 48 kHz.
LoudnessResult measureLoudness(const std::vector<float>& samples, int channels);

// Reads an interleaved raw float32 file (as written by `sox ... -t f32 -r 48000`).
std::vector<float> readRawFloats(const std::string& path);

} // namespace qbp::tools
