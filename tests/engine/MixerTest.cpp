#include "engine/base/FileUtils.h"
#include "engine/platform/sdl/MixerAudioBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

// A mono 16-bit PCM WAV of `samples` samples of a quiet square wave.
void writeWav(const std::string& path, uint32_t samples) {
    // The numbers are written in the host's byte order, and WAV wants little-endian, so the helper
    // relies on a little-endian machine.
    const uint32_t rate = 22050;
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a header of 44 minus 8 gives 36, plus the
    // samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // Bytes per second: one channel of 2 bytes per sample. The next two fields repeat this as 2
    // bytes per frame and 16 bits per sample.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // The sign changes every 50 samples, so a period is 100 samples, about 220 Hz at this rate.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        char pattern[] = "/tmp/qbp-mixer-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        FileUtils::getInstance().setResourceRoot(m_root + "/");
        FileUtils::getInstance().setSearchPaths({});
        std::filesystem::create_directories(m_root + "/sound");
        writeWav(m_root + "/sound/click.wav", 2205);      // 0.1 s
        writeWav(m_root + "/sound/music.wav", 22050 * 4); // 4 s: streamed with a small threshold
        writeWav(m_root + "/sound/long.wav", 22050 * 4);
        std::ofstream(m_root + "/sound/broken.mp3") << "this is not audio";
        m_backend = std::make_unique<MixerAudioBackend>();
        if (!m_backend->isOpen()) GTEST_SKIP() << "no audio device: " << SDL_GetError();
    }
    void TearDown() override {
        m_backend.reset();
        std::filesystem::remove_all(m_root);
    }
    std::string m_root;
    std::unique_ptr<MixerAudioBackend> m_backend;
};

TEST_F(MixerTest, PlaysWithUniqueIdsAndStopsById) {
    std::set<int> ids;
    for (int i = 0; i < 5; ++i) {
        const int id = m_backend->play("sound/click.wav", false, 0.5f);
        ASSERT_GE(id, 0);
        // insert() reports false for a value already in the set, so a reused id fails here.
        EXPECT_TRUE(ids.insert(id).second);
        EXPECT_TRUE(m_backend->isPlaying(id));
    }
    // Five plays of one path share a single cached sound.
    EXPECT_EQ(m_backend->getCachedCount(), 1u); // decoded once
    // The set is sorted, so begin() is the smallest id and rbegin() the largest. A new id must
    // exceed the largest, so an old id held by a caller can't come to mean a later sound.
    const int first = *ids.begin();
    m_backend->stop(first);
    EXPECT_FALSE(m_backend->isPlaying(first));
    m_backend->stop(first); // again: nothing
    m_backend->stopAll();
    for (int id : ids)
        EXPECT_FALSE(m_backend->isPlaying(id));
    // Ids keep growing after stops.
    EXPECT_GT(m_backend->play("sound/click.wav", false, 1.0f), *ids.rbegin());
}

TEST_F(MixerTest, MissingOrUndecodableSoundsGiveNegativeIds) {
    EXPECT_LT(m_backend->play("sound/absent.mp3", false, 1.0f), 0);
    EXPECT_LT(m_backend->play("sound/broken.mp3", false, 1.0f), 0);
    EXPECT_LT(m_backend->play("", false, 1.0f), 0);
    std::vector<bool> answers;
    m_backend->preload("sound/absent.mp3", [&](bool ok) { answers.push_back(ok); });
    m_backend->preload("sound/broken.mp3", [&](bool ok) { answers.push_back(ok); });
    m_backend->preload("sound/click.wav", [&](bool ok) { answers.push_back(ok); });
    m_backend->preload("sound/click.wav", {}); // an empty call-back is allowed
    // The answers are complete without a call to update(), and in the order of the requests, so
    // preload() answers before it returns.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
    // Only click.wav is cached: the failures leave no entry and the second preload adds none.
    EXPECT_EQ(m_backend->getCachedCount(), 1u);
}

// Runs the frame loop's update until `done` holds, for up to three seconds of the audio thread.
template <class Done> bool updateUntil(MixerAudioBackend& backend, Done done) {
    for (int i = 0; i < 300 && !done(); ++i) {
        SDL_Delay(10);
        backend.update(0.01f);
    }
    return done();
}

TEST_F(MixerTest, EndsReportOnceOnTheMainThreadButStopsDoNot) {
    std::vector<int> finished;
    const auto record = [&](int id, const std::string& path) {
        finished.push_back(id);
        EXPECT_EQ(path, "sound/click.wav");
    };
    const int ends = m_backend->play("sound/click.wav", false, 1.0f);
    const int stopped = m_backend->play("sound/click.wav", false, 1.0f);
    ASSERT_GE(ends, 0);
    ASSERT_GE(stopped, 0);
    m_backend->setFinishCallback(ends, record);
    m_backend->setFinishCallback(stopped, record);
    m_backend->stop(stopped);
    // The click runs out on the audio thread; its end is heard in an update.
    SDL_Delay(300);
    EXPECT_TRUE(finished.empty()); // nothing runs until the frame loop's update
    ASSERT_TRUE(updateUntil(*m_backend, [&] { return !finished.empty(); }));
    EXPECT_EQ(finished, std::vector<int>{ends});
    EXPECT_FALSE(m_backend->isPlaying(ends));
    m_backend->update(0.0f);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(MixerTest, LongFilesStreamAsMusicAndPauseWithEverything) {
    m_backend->setStreamThreshold(64 * 1024);
    const int music = m_backend->play("sound/music.wav", true, 1.0f);
    ASSERT_GE(music, 0);
    EXPECT_TRUE(m_backend->isStreamed(music));
    // While the stream is busy another long file plays as an effect instead of cutting the music.
    const int second = m_backend->play("sound/long.wav", false, 1.0f);
    ASSERT_GE(second, 0);
    EXPECT_FALSE(m_backend->isStreamed(second));
    const int effect = m_backend->play("sound/click.wav", true, 1.0f);
    EXPECT_FALSE(m_backend->isStreamed(effect));
    m_backend->pauseAll();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    // A sound started while paused waits for the resume too: a short one does not end meanwhile.
    std::vector<int> finished;
    const int late = m_backend->play("sound/click.wav", false, 1.0f);
    m_backend->setFinishCallback(late, [&](int id, const std::string&) { finished.push_back(id); });
    SDL_Delay(300);
    m_backend->update(0.0f);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(m_backend->isPlaying(late));
    m_backend->resumeAll();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    ASSERT_TRUE(updateUntil(*m_backend, [&] { return !finished.empty(); }));

    // The music fades out and the stream is halted in an update once it is silent; started again
    // at once, the track waits for that and then plays from its start on the stream.
    m_backend->setFinishCallback(music, [&](int id, const std::string&) { finished.push_back(id); });
    m_backend->stop(music);
    EXPECT_FALSE(m_backend->isPlaying(music));
    const int again = m_backend->play("sound/music.wav", true, 1.0f);
    ASSERT_GE(again, 0);
    EXPECT_TRUE(m_backend->isStreamed(again));
    EXPECT_TRUE(m_backend->isPlaying(again));
    int updates = 0;
    updateUntil(*m_backend, [&] { return ++updates > 20; });
    EXPECT_NE(Mix_PlayingMusic(), 0);
    EXPECT_EQ(finished.size(), 1u) << "a stopped track reports no end";
    // Uncaching a chunk stops what plays it.
    m_backend->uncache("sound/click.wav");
    EXPECT_FALSE(m_backend->isPlaying(effect));
    EXPECT_TRUE(m_backend->isPlaying(second));
    EXPECT_TRUE(m_backend->isPlaying(again));
}

// A 44.1 kHz stereo 16-bit WAV of `frames` frames all at `value`: steady, so any step in the
// device's output is the mixer's own.
void writeSteadyWav(const std::string& path, uint32_t frames, int16_t value) {
    const uint32_t rate = 44100;
    const uint32_t dataBytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(2); // stereo
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < frames * 2; ++i)
        u16(static_cast<uint16_t>(value));
}

// SDL's disk driver writes the device's output to a file in real time, so the samples the player
// would hear can be read back.
class MixerOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qbp-mixer-out-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_output = m_root + "/output.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
        FileUtils::getInstance().setResourceRoot(m_root + "/");
        FileUtils::getInstance().setSearchPaths({});
        writeSteadyWav(m_root + "/effect.wav", 44100 / 2, 16000);
        writeSteadyWav(m_root + "/music.wav", 44100 * 4, 16000);
        m_backend = std::make_unique<MixerAudioBackend>();
        if (!m_backend->isOpen()) GTEST_SKIP() << "no disk audio driver: " << SDL_GetError();
        m_backend->setStreamThreshold(64 * 1024);
    }
    void TearDown() override {
        m_backend.reset();
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove_all(m_root);
    }
    // Updates the backend while the device writes `seconds` more of output.
    void run(double seconds) {
        std::error_code error;
        const auto bytesNow = [&] { return std::filesystem::file_size(m_output, error); };
        const std::uintmax_t target = bytesNow() + static_cast<std::uintmax_t>(seconds * 44100) * 4;
        for (int i = 0; i < 500 && bytesNow() < target; ++i) {
            SDL_Delay(10);
            m_backend->update(0.01f);
        }
        ASSERT_GE(bytesNow(), target) << "the audio device stopped writing";
    }
    // The left channel of everything written so far.
    std::vector<int16_t> output() const {
        std::ifstream in(m_output, std::ios::binary);
        std::vector<int16_t> samples;
        int16_t frame[2];
        while (in.read(reinterpret_cast<char*>(frame), sizeof frame))
            samples.push_back(frame[0]);
        return samples;
    }
    std::string m_root;
    std::string m_output;
    std::unique_ptr<MixerAudioBackend> m_backend;
};

TEST_F(MixerOutputTest, SoundsAndMusicStartAndStopAlongARampAndKeepTheirHeadroom) {
    // Music on, an effect over it, the effect stopped, the music switched off and on again, then
    // off: the output rises and falls in small steps, never by the jump of a cut.
    const int music = m_backend->play("music.wav", true, 1.0f);
    ASSERT_TRUE(m_backend->isStreamed(music));
    run(0.15);
    const int effect = m_backend->play("effect.wav", true, 1.0f);
    ASSERT_GE(effect, 0);
    run(0.15);
    m_backend->stop(effect);
    run(0.1);
    m_backend->stop(music);
    run(0.1);
    const int again = m_backend->play("music.wav", true, 1.0f);
    run(0.15);
    m_backend->stop(again);
    run(0.15);
    m_backend.reset(); // closes the file

    const std::vector<int16_t> left = output();
    ASSERT_GT(left.size(), 44100u / 2);
    int largestStep = 0;
    int loudest = 0;
    std::size_t musicAlone = 0;
    std::size_t both = 0;
    for (std::size_t i = 1; i < left.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(left[i] - left[i - 1]));
        loudest = std::max(loudest, static_cast<int>(left[i]));
        if (left[i] == 8000) ++musicAlone;
        if (left[i] == 16000) ++both;
    }
    // Each sound plays at half of full scale: the music alone at 8000, with the effect 16000.
    EXPECT_EQ(loudest, 16000);
    EXPECT_GT(musicAlone, 44100u / 10);
    EXPECT_GT(both, 44100u / 20);
    // An effect starts over 1 ms (44 frames), everything else moves over 8 ms; a cut would be 8000.
    EXPECT_LE(largestStep, 8000 / 40) << "a click in the output";
    EXPECT_EQ(left.back(), 0);
}

TEST(MixerWithoutDevice, NothingPlays) {
    // The last argument overwrites the value left by earlier tests. The fixture sets the dummy
    // driver again for each of its own tests.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MixerAudioBackend backend;
    EXPECT_FALSE(backend.isOpen());
    EXPECT_FALSE(backend.canLoadSounds()); // its failed preloads say nothing of the files
    EXPECT_LT(backend.play("sound/click.wav", false, 1.0f), 0);
    // Starts as true, so the check passes only if the call-back really ran and gave false.
    bool answered = true;
    backend.preload("sound/click.wav", [&](bool ok) { answered = ok; });
    EXPECT_FALSE(answered);
    // Without a device these calls must simply return; there is no state to compare afterwards.
    backend.pauseAll();
    backend.resumeAll();
    backend.update(0.0f);
}

} // namespace
} // namespace engine
