/*
 * Reduces interleaved samples to one gated loudness figure and a sample peak. measureLoudness
 * filters each channel, adds the squared output per frame, averages that power over overlapping
 * blocks and then averages the blocks twice, the second threshold coming from the first mean.
 * Averages are taken on power; toLufs serves for comparing with thresholds and for the result.
 * readRawFloats loads a file into the sample vector.
 */
#include "tools/assettool/Loudness.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace qbp::tools {

namespace {

// z1 and z2 carry the filter's memory from sample to sample, so samples must arrive in order and
// each channel needs its own instance.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double step(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The floor keeps silence away from log10(0); it yields about -300.7.
double toLufs(double meanSquare) {
    return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-30));
}

} // namespace

LoudnessResult measureLoudness(const std::vector<float>& samples, int channels) {
    if (channels < 1) {
        throw std::invalid_argument("channels must be positive");
    }
    // Integer division ignores a trailing incomplete frame.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    LoudnessResult result;
    if (frames == 0) {
        return result;
    }
    // K-weighted power per frame, summed over channels (all weighted 1: mono or stereo front).
    std::vector<double> power(frames, 0.0);
    float peak = 0;
    for (int c = 0; c < channels; ++c) {
        // These coefficients hold for 48 kHz only; another rate would shift the filter curves.
        Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                     0.73248077421585};
        Biquad highPass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
        for (std::size_t i = 0; i < frames; ++i) {
            const float x = samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
            peak = std::max(peak, std::fabs(x));
            const double y = highPass.step(shelf.step(x));
            power[i] += y * y;
        }
    }
    // The floor of 1e-6 equals -120 dB, the default peak.
    result.peakDb = 20.0 * std::log10(std::max(static_cast<double>(peak), 1e-6));

    constexpr std::size_t kBlock = 19200; // 400 ms
    constexpr std::size_t kHop = 4800;    // 75 % overlap
    std::vector<double> blocks;
    if (frames < kBlock) {
        double sum = 0;
        for (double p : power) {
            sum += p;
        }
        blocks.push_back(sum / static_cast<double>(frames));
    } else {
        // Just whole blocks count: 30000 frames give starts 0, 4800 and 9600, and the last 1200
        // frames enter none.
        for (std::size_t start = 0; start + kBlock <= frames; start += kHop) {
            double sum = 0;
            for (std::size_t i = start; i < start + kBlock; ++i) {
                sum += power[i];
            }
            blocks.push_back(sum / kBlock);
        }
    }
    auto gatedMean = [&](double threshold) {
        double sum = 0;
        int count = 0;
        for (double b : blocks) {
            if (toLufs(b) > threshold) {
                sum += b;
                ++count;
            }
        }
        return count > 0 ? sum / count : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0) {
        return result;
    }
    // With blocks at -20 and -40, the first mean is about -23, so the threshold of -33 drops the
    // quieter block and the result is -20.
    const double relative = gatedMean(toLufs(absolute) - 10.0);
    result.lufs = toLufs(relative > 0 ? relative : absolute);
    return result;
}

std::vector<float> readRawFloats(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot read");
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Leftover bytes too few for a float are dropped.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
    return samples;
}

} // namespace qbp::tools
