/*
 * Feeds VoiceMixer short synthetic stereo buffers and checks the very samples that come out, so
 * ramps, clipping, looping and pausing are tested without an audio device. The mixer keeps its
 * voices and bed level between calls, and each block continues where the previous one ended, so
 * the order and length of the mix calls are part of every expectation. Voices refer to their
 * samples by bare pointer, which is why the buffers are declared before the mixer and outlive it.
 */
#include "engine/audio/VoiceMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// Handed to each mixer as its fade length. The step limits below divide by it: a fall of 10000
// over 40 frames is 250 a frame, and the 1 added allows for rounding.
constexpr int kFade = 40; // frames

// Stereo frames all at `value`: a step anywhere in the output is then the mixer's doing.
std::vector<std::int16_t> constant(std::size_t frames, std::int16_t value) {
    return std::vector<std::int16_t>(frames * 2, value);
}

// The largest difference between two neighbouring frames of a stereo buffer (left channel), the
// first frame compared with `before`.
int largestStep(const std::vector<std::int16_t>& out, int before = 0) {
    int largest = 0;
    int previous = before;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        // Both samples are promoted to int before the subtraction, so even a jump from -32768 to
        // 32767 is measured without overflow.
        largest = std::max(largest, std::abs(out[i] - previous));
        previous = out[i];
    }
    return largest;
}

// The result of one mix call. The list of ended ids starts empty each time, so an id in it was
// reported by that very call.
struct Mixed {
    std::vector<std::int16_t> out;
    std::vector<int> ended;
};

// Mixes `frames` frames over a bed of `bed`.
Mixed mix(VoiceMixer& mixer, std::size_t frames, std::int16_t bed = 0) {
    // The mixer works in place: the buffer goes in holding the bed and comes out with the voices
    // added.
    Mixed mixed{constant(frames, bed), {}};
    mixer.mix(mixed.out.data(), frames, mixed.ended);
    return mixed;
}

TEST(VoiceMixerTest, AStoppedVoiceRampsToSilenceAndGoesWithoutAnEnd) {
    const auto samples = constant(1000, 20000);
    VoiceMixer mixer(2, kFade);
    ASSERT_TRUE(mixer.start(7, samples.data(), 1000, true, 0.5f, 0));
    const Mixed playing = mix(mixer, 100);
    EXPECT_EQ(playing.out.front(), 10000);
    EXPECT_EQ(playing.out.back(), 10000);

    mixer.stop(7);
    // A stopped voice no longer counts as playing although it is still fading; it leaves the voice
    // count only once its ramp has been mixed.
    EXPECT_FALSE(mixer.isPlaying(7));
    const Mixed stopping = mix(mixer, 100);
    EXPECT_LE(largestStep(stopping.out, 10000), 10000 / kFade + 1) << "no jump to silence";
    // The ramp takes frames 0 to 39, so the left sample of frame 40, at index 80, is the first
    // that must be silent.
    EXPECT_EQ(stopping.out[2 * kFade], 0);
    EXPECT_EQ(stopping.out.back(), 0);
    EXPECT_TRUE(stopping.ended.empty());
    EXPECT_EQ(mixer.getVoiceCount(), 0u);
}

TEST(VoiceMixerTest, StartsAndVolumeChangesRampWhenAsked) {
    const auto samples = constant(1000, 20000);
    VoiceMixer mixer(2, kFade);
    ASSERT_TRUE(mixer.start(1, samples.data(), 1000, true, 1.0f, 20));
    const Mixed rising = mix(mixer, 30);
    // The last argument of start is the ramp length in frames: 20000 / 20 gives 1000 in frame 0,
    // and frame 19 reaches the full 20000.
    EXPECT_EQ(rising.out[0], 1000) << "a twentieth of the way up";
    EXPECT_LE(largestStep(rising.out), 1001);
    EXPECT_EQ(rising.out[2 * 19], 20000);

    mixer.setGain(1, 0.5f);
    const Mixed quieter = mix(mixer, 60);
    EXPECT_LE(largestStep(quieter.out, 20000), 10000 / kFade + 1);
    EXPECT_EQ(quieter.out.back(), 10000);

    // Without a ramp the start is at once (an effect's file brings its own attack).
    ASSERT_TRUE(mixer.start(2, samples.data(), 1000, true, 0.25f, 0));
    EXPECT_EQ(mix(mixer, 1).out[0], 10000 + 5000);
}

TEST(VoiceMixerTest, VoicesEndOnceUnlessTheyLoopAndSaturateAtFullScale) {
    // The short sound has 50 frames. The first block of 40 leaves it 10, so in the second block
    // frame 9 still holds both voices (60000, clipped to 32767) and frame 10 the loop alone.
    const auto shortSound = constant(50, 30000);
    const auto loop = constant(30, 30000);
    VoiceMixer mixer(2, kFade);
    ASSERT_TRUE(mixer.start(1, shortSound.data(), 50, false, 1.0f, 0));
    ASSERT_TRUE(mixer.start(2, loop.data(), 30, true, 1.0f, 0));
    const Mixed first = mix(mixer, 40);
    EXPECT_EQ(first.out[0], 32767) << "two loud voices clip instead of wrapping round";
    EXPECT_TRUE(first.ended.empty());
    const Mixed second = mix(mixer, 40);
    EXPECT_EQ(second.ended, std::vector<int>{1});
    EXPECT_EQ(second.out[2 * 9], 32767);
    EXPECT_EQ(second.out[2 * 10], 30000) << "the loop alone, wrapped round";
    EXPECT_TRUE(mix(mixer, 200).ended.empty());
    EXPECT_TRUE(mixer.isPlaying(2));
    EXPECT_FALSE(mixer.isPlaying(1));
}

TEST(VoiceMixerTest, TheBedFadesOutAndInWithoutAStep) {
    VoiceMixer mixer(2, kFade);
    mixer.fadeBedOut();
    const Mixed out = mix(mixer, 100, 12000);
    EXPECT_LE(largestStep(out.out, 12000), 12000 / kFade + 1);
    EXPECT_EQ(out.out.back(), 0);
    EXPECT_TRUE(mixer.isBedSilent());
    EXPECT_EQ(mix(mixer, 10, 12000).out.back(), 0) << "silent until told otherwise";

    mixer.fadeBedIn(kFade);
    // The bed was silent before this block, so the first frame is compared with 0, the default of
    // largestStep.
    const Mixed in = mix(mixer, 100, 12000);
    EXPECT_LE(largestStep(in.out), 12000 / kFade + 1);
    EXPECT_EQ(in.out.back(), 12000);
    EXPECT_FALSE(mixer.isBedSilent());

    mixer.silenceBed();
    EXPECT_EQ(mix(mixer, 1, 12000).out[0], 0);
    mixer.resetBed();
    EXPECT_EQ(mix(mixer, 1, 12000).out[0], 12000);
}

TEST(VoiceMixerTest, PausedVoicesHoldTheirPlaceAndFreedSamplesLeaveAtOnce) {
    std::vector<std::int16_t> ramp(200 * 2);
    // Both samples of a frame hold the frame's number, so an output value tells which frame the
    // voice has reached.
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<std::int16_t>(i / 2);
    VoiceMixer mixer(2, kFade);
    ASSERT_TRUE(mixer.start(1, ramp.data(), 200, false, 1.0f, 0));
    EXPECT_EQ(mix(mixer, 10).out.back(), 9);
    mixer.setPaused(true);
    EXPECT_EQ(mix(mixer, 10).out.back(), 0);
    mixer.setPaused(false);
    EXPECT_EQ(mix(mixer, 1).out[0], 10) << "goes on where it was";

    mixer.stop(1);
    mixer.removeUsing(ramp.data());
    EXPECT_EQ(mixer.getVoiceCount(), 0u) << "a fading voice of freed samples goes too";
}

TEST(VoiceMixerTest, AFullMixerMakesRoomFromItsOldestFadingVoice) {
    const auto samples = constant(100, 100);
    VoiceMixer mixer(2, kFade);
    for (int id = 0; id < static_cast<int>(VoiceMixer::kMaxVoices); ++id)
        ASSERT_TRUE(mixer.start(id, samples.data(), 100, true, 1.0f, 0));
    EXPECT_FALSE(mixer.start(100, samples.data(), 100, true, 1.0f, 0));
    mixer.stop(3);
    mixer.stop(5);
    // Two stopped voices make room for exactly two new ones, without a mix in between to finish
    // their fades; the third start finds no fading voice left.
    EXPECT_TRUE(mixer.start(100, samples.data(), 100, true, 1.0f, 0));
    EXPECT_EQ(mixer.getVoiceCount(), VoiceMixer::kMaxVoices);
    EXPECT_TRUE(mixer.start(101, samples.data(), 100, true, 1.0f, 0));
    EXPECT_FALSE(mixer.start(102, samples.data(), 100, true, 1.0f, 0));
    EXPECT_FALSE(mixer.start(103, nullptr, 100, true, 1.0f, 0));
}

} // namespace
} // namespace engine
