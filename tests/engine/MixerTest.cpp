/*
 * Runs the SDL_mixer audio backend against SDL's dummy driver, with short WAV files written for
 * each test. Tests start sounds through the backend, keep the returned ids, and compare the
 * backend's answers with the mixer's own state, read through the Mix_ functions. Long files may
 * take the single music stream while other sounds use mixer channels, so the two are checked
 * separately. Finish call-backs wait for update(), which the tests call by hand in place of a
 * frame loop.
 */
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
        // Has to be set before the backend is created, as SDL picks its driver when audio is
        // initialised. The dummy driver needs no sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        char pattern[] = "/tmp/qbp-mixer-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        FileUtils::getInstance().setResourceRoot(m_root + "/");
        FileUtils::getInstance().setSearchPaths({});
        std::filesystem::create_directories(m_root + "/sound");
        writeWav(m_root + "/sound/click.wav", 2205);      // 0.1 s
        writeWav(m_root + "/sound/music.wav", 22050 * 4); // 4 s: streamed with a small threshold
        // A file that exists but can't be decoded, to tell that failure from a missing file.
        std::ofstream(m_root + "/sound/broken.mp3") << "this is not audio";
        m_backend = std::make_unique<MixerAudioBackend>();
        // A skip here leaves out the test body, but TearDown still runs and removes the directory.
        if (!m_backend->isOpen()) GTEST_SKIP() << "no audio device: " << SDL_GetError();
    }
    void TearDown() override {
        // The backend goes first, because it may still have a streamed file open in the directory
        // removed next.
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
    // Both ids play the same file, so only the id tells them apart. The stopped one has a
    // call-back too, and its stop must discard it.
    m_backend->setFinishCallback(stopped, record);
    m_backend->stop(stopped);
    // The mixer ending every channel, as when the sounds run out.
    Mix_HaltChannel(-1);
    EXPECT_TRUE(finished.empty()); // nothing runs until the frame loop's update
    m_backend->update(0.0f);
    // Only the sound that the mixer ended is reported; the one stopped by id stays silent.
    EXPECT_EQ(finished, std::vector<int>{ends});
    EXPECT_FALSE(m_backend->isPlaying(ends));
    // A second update shows that the report was used up by the first.
    m_backend->update(0.0f);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(MixerTest, LongFilesStreamAsMusicAndPauseWithEverything) {
    // music.wav holds 88200 samples, or 176400 bytes, well above these 65536, while click.wav
    // holds only 4410 bytes and stays an effect.
    m_backend->setStreamThreshold(64 * 1024);
    const int music = m_backend->play("sound/music.wav", true, 1.0f);
    ASSERT_GE(music, 0);
    EXPECT_TRUE(m_backend->isStreamed(music));
    // While the stream is busy another long file plays as an effect instead of cutting the music.
    const int second = m_backend->play("sound/music.wav", false, 1.0f);
    ASSERT_GE(second, 0);
    EXPECT_FALSE(m_backend->isStreamed(second));
    const int effect = m_backend->play("sound/click.wav", true, 1.0f);
    EXPECT_FALSE(m_backend->isStreamed(effect));
    m_backend->pauseAll();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    // With −1 the mixer counts its paused channels: the second long sound and the looping effect.
    // The music stream is not a channel and is asked for separately.
    EXPECT_EQ(Mix_Paused(-1), 2);
    // A sound started while paused waits for the resume too.
    const int late = m_backend->play("sound/click.wav", false, 1.0f);
    // The late sound occupies a third channel and is already paused.
    EXPECT_EQ(Mix_Paused(-1), 3);
    m_backend->resumeAll();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);
    std::vector<int> finished;
    // The call-back is set just before the stop, to show that stopping the music reports no end,
    // the same rule as for effects.
    m_backend->setFinishCallback(music, [&](int id, const std::string&) { finished.push_back(id); });
    m_backend->stop(music);
    m_backend->update(0.0f);
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(m_backend->isPlaying(music));
    EXPECT_TRUE(m_backend->isPlaying(late));
    // Uncaching a chunk stops what plays it.
    m_backend->uncache("sound/click.wav");
    // Both the one-shot and the looping play used click.wav, so both must end with it.
    EXPECT_FALSE(m_backend->isPlaying(late));
    EXPECT_FALSE(m_backend->isPlaying(effect));
}

TEST_F(MixerTest, MusicAndEffectsKeepHeadroomAndTheirRelativeLevels) {
    m_backend->setStreamThreshold(64 * 1024);
    const int music = m_backend->play("sound/music.wav", true, 1.0f);
    // The effects loop because click.wav lasts only 0.1 s and could end before its volume is read.
    const int loud = m_backend->play("sound/click.wav", true, 1.0f);
    const int quiet = m_backend->play("sound/click.wav", true, 0.5f);
    ASSERT_TRUE(m_backend->isStreamed(music));
    // A volume of −1 only reads the current one. Full-volume sounds stay at half the mixer's scale,
    // so the music and two effects at full scale peak at 1.5× one file instead of 3×.
    const int full = MIX_MAX_VOLUME / 2;
    EXPECT_EQ(Mix_VolumeMusic(-1), full);
    int channels[2] = {-1, -1};
    int found = 0;
    // Backend ids are not channel numbers, so the busy channels are searched for. The checks below
    // count on the loud effect, started first, having the lower channel.
    for (int channel = 0; channel < MixerAudioBackend::kChannels && found < 2; ++channel) {
        if (Mix_Playing(channel) != 0) channels[found++] = channel;
    }
    ASSERT_EQ(found, 2);
    EXPECT_EQ(Mix_Volume(channels[0], -1), full);
    EXPECT_EQ(Mix_Volume(channels[1], -1), full / 2);
    m_backend->setVolume(quiet, 1.0f);
    EXPECT_EQ(Mix_Volume(channels[1], -1), full);
    m_backend->setVolume(music, 0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), full / 4);
    EXPECT_GE(loud, 0);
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
