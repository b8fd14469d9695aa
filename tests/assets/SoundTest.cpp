// The sounds: every file the game plays decodes, has a length that fits its trigger, the two loops
// join without a jump, and the effects are levelled against each other.
#include "AssetRoot.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace qbp::assetcheck {
namespace {

constexpr int kRate = 44100;

class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // Decoded samples (interleaved stereo, 16 bit) of a resource name; empty when it fails.
    static std::vector<Sint16> decode(const std::string& name) {
        const auto path = resolve(name);
        if (!path) {
            ADD_FAILURE() << name << " does not resolve";
            return {};
        }
        std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(Mix_LoadWAV(path->c_str()), Mix_FreeChunk);
        if (!chunk) {
            ADD_FAILURE() << name << ": " << Mix_GetError();
            return {};
        }
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        return {samples, samples + chunk->alen / sizeof(Sint16)};
    }

    static double seconds(const std::vector<Sint16>& samples) { return samples.size() / 2.0 / kRate; }
};

struct Effect {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

// Every one-shot sound with the length its trigger suits.
const Effect kEffects[] = {
    {"sound/buttonclick.mp3", 0.04, 0.15},
    {"sound/tile_pop.mp3", 0.05, 0.2},
    {"sound/tile_place2.mp3", 0.08, 0.3},
    {"sound/tile_wind.mp3", 0.15, 0.45},
    {"sound/filled_row.mp3", 0.4, 1.0},
    {"sound/voice_well_done.mp3", 0.4, 1.6},
    {"sound/voice_perfect.mp3", 0.3, 1.6},
    {"sound/voice_fantastic.mp3", 0.4, 1.6},
    {"sound/voice_amazing.mp3", 0.4, 1.6},
    {"sound/gameStart.mp3", 0.6, 1.5},
    {"sound/new_highscore.mp3", 1.0, 2.0},
    {"sound/gameover.mp3", 1.0, 2.0},
    {"sound/replay.mp3", 0.3, 0.8},
    {"sound/tile_style_click.mp3", 0.1, 0.6},
    {"score.mp3", 0.1, 0.6},
};

TEST_F(Sounds, EffectsDecodeWithLengthsThatFitTheirTriggers) {
    for (const Effect& effect : kEffects) {
        const auto samples = decode(effect.name);
        EXPECT_GE(seconds(samples), effect.minSeconds) << effect.name;
        EXPECT_LE(seconds(samples), effect.maxSeconds) << effect.name;
        EXPECT_LT(seconds(samples), 2.0) << effect.name;
    }
}

// RMS level in dBFS of `seconds` of interleaved stereo from `first` (a sample index).
double windowDb(const std::vector<Sint16>& samples, std::size_t first, double seconds) {
    const std::size_t count = std::min(samples.size() - first, static_cast<std::size_t>(seconds * kRate) * 2);
    double sum = 0;
    for (std::size_t i = first; i < first + count; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return 10 * std::log10(sum / count / (32768.0 * 32768.0) + 1e-12);
}

TEST_F(Sounds, VoicesSpeakAtOnceFromSilenceToSilenceWithoutClipping) {
    for (const char* name : {"sound/voice_well_done.mp3", "sound/voice_perfect.mp3", "sound/voice_fantastic.mp3",
                             "sound/voice_amazing.mp3"}) {
        const auto samples = decode(name);
        ASSERT_GT(seconds(samples), 0.2) << name;
        // Silent edges: no click as the voice starts or stops.
        EXPECT_LT(windowDb(samples, 0, 0.005), -60.0) << name;
        EXPECT_LT(windowDb(samples, samples.size() - 2 * 220, 0.005), -60.0) << name;
        // The word follows the praise picture at once: speech within the first 60 ms.
        const auto loud = std::find_if(samples.begin(), samples.end(), [](Sint16 s) { return std::abs(s) > 1000; });
        EXPECT_LT(static_cast<double>(loud - samples.begin()) / 2 / kRate, 0.06) << name;
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        EXPECT_LT(std::max(-static_cast<int>(*low), static_cast<int>(*high)), 32000) << name;
    }
}

double rmsDb(const std::vector<Sint16>& samples) {
    double sum = 0;
    for (Sint16 s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return 10 * std::log10(sum / samples.size() / (32768.0 * 32768.0) + 1e-12);
}

TEST_F(Sounds, EffectsAreLevelledAndTheMusicSitsBelowThem) {
    // Everything plays at full volume, so the files carry the balance. RMS is a rough stand-in for
    // loudness; the short clicks carry little energy, so only the voiced effects are compared.
    std::vector<double> levels;
    for (const char* name : {"sound/filled_row.mp3", "sound/voice_well_done.mp3", "sound/voice_perfect.mp3",
                             "sound/voice_fantastic.mp3", "sound/voice_amazing.mp3", "sound/gameStart.mp3",
                             "sound/new_highscore.mp3", "sound/gameover.mp3", "sound/tile_style_click.mp3"}) {
        levels.push_back(rmsDb(decode(name)));
    }
    const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_LT(*loudest - *quietest, 8.0);
    const double music = rmsDb(decode("sound/bird_chirping_jungle.mp3"));
    EXPECT_LT(music, *loudest - 2.0);
    EXPECT_GT(music, -40.0);
}

// A loop point must not jump: the step from the last sample to the first is no bigger than what
// the sound itself does from one sample to the next (its 99.9th percentile).
void expectSeamless(const std::vector<Sint16>& samples, const char* name) {
    ASSERT_GT(samples.size(), 4u);
    std::vector<int> steps;
    for (std::size_t i = 2; i < samples.size(); ++i) {
        steps.push_back(std::abs(samples[i] - samples[i - 2]));
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    const int typical = steps[steps.size() * 999 / 1000];
    for (int channel = 0; channel < 2; ++channel) {
        const int jump = std::abs(samples[samples.size() - 2 + channel] - samples[channel]);
        EXPECT_LE(jump, typical + 64) << name << " channel " << channel;
    }
}

TEST_F(Sounds, TheMusicIsALongSeamlessLoop) {
    const auto samples = decode("sound/bird_chirping_jungle.mp3");
    EXPECT_GE(seconds(samples), 30.0);
    EXPECT_LE(seconds(samples), 180.0);
    expectSeamless(samples, "music");
    // A decoder that pads the end with silence would leave a gap at every loop.
    EXPECT_NEAR(seconds(samples), std::round(seconds(samples)), 0.03);
}

TEST_F(Sounds, TheClockTicksOncePerSecondOverAWholeNumberOfSeconds) {
    const auto samples = decode("sound/clock_ticking.mp3");
    const double length = seconds(samples);
    ASSERT_GE(length, 0.97);
    EXPECT_NEAR(length, std::round(length), 0.03);
    expectSeamless(samples, "clock");
    // One tick in each second: the loudest 10 ms window of every second begins near its start.
    const std::size_t perSecond = std::size_t{2} * kRate;
    for (std::size_t second = 0; second + perSecond <= samples.size() + perSecond / 50; second += perSecond) {
        const std::size_t end = std::min(samples.size(), second + perSecond);
        std::size_t loudest = second;
        double best = 0;
        for (std::size_t i = second; i + 882 < end; i += 882) {
            double energy = 0;
            for (std::size_t j = i; j < i + 882; ++j) {
                energy += std::abs(samples[j]);
            }
            if (energy > best) {
                best = energy;
                loudest = i;
            }
        }
        EXPECT_GT(best, 0) << "second " << second / perSecond << " is silent";
        EXPECT_LT((loudest - second) / 2.0 / kRate, 0.1) << "second " << second / perSecond;
    }
}

} // namespace
} // namespace qbp::assetcheck
