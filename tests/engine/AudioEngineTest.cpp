/*
 * Plays sounds through the static AudioEngine interface and checks what reaches the backend behind
 * it. Constructing a HeadlessDriver puts its RecordingAudioBackend in place, so the driver has to
 * exist before the first play2d() call. Sound time moves only when the driver advances frames,
 * which lets a case place the end of a sound on an exact frame. The backend's lists of plays,
 * stops, finishes and preloads are then compared with the ids that play2d() returned.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/platform/headless/HeadlessDriver.h"
#include "engine/platform/headless/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(AudioEngineTest, WithoutABackendNothingPlays) {
    // The backend is static state shared by the whole process, so it is cleared explicitly rather
    // than assumed to be absent.
    AudioEngine::setBackend(nullptr);
    EXPECT_EQ(AudioEngine::play2d("sound/click.mp3"), AudioEngine::kInvalidAudioId);
    // Starting from true makes the check prove that the callback was called, and called before
    // preload() returned, with false.
    bool answer = true;
    AudioEngine::preload("sound/click.mp3", [&](bool loaded) { answer = loaded; });
    EXPECT_FALSE(answer);
    AudioEngine::stopAll(); // harmless
    EXPECT_FALSE(AudioEngine::isPlaying(0));
}

// The second play passes neither loop nor volume and must be recorded as not looping. stopAll()
// adds only the sound that is still playing, so click appears once in the stopped ids, ahead of
// music.
TEST(AudioEngineTest, TheRecordingBackendRemembersPlaysAndStops) {
    HeadlessDriver driver;
    RecordingAudioBackend& audio = driver.audio();
    const int music = AudioEngine::play2d("sound/music.mp3", true, 0.6f);
    const int click = AudioEngine::play2d("sound/click.mp3");
    EXPECT_GE(music, 0);
    EXPECT_NE(click, music);
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(audio.getPlays().size(), 2u);
    EXPECT_EQ(audio.getPlays()[0].path, "sound/music.mp3");
    EXPECT_TRUE(audio.getPlays()[0].loop);
    EXPECT_FLOAT_EQ(audio.getPlays()[0].volume, 0.6f);
    EXPECT_FALSE(audio.getPlays()[1].loop);
    AudioEngine::stop(click);
    EXPECT_EQ(audio.getStoppedIds(), std::vector<int>{click});
    EXPECT_EQ(audio.getPlayingPaths(), std::vector<std::string>{"sound/music.mp3"});
    AudioEngine::stopAll();
    EXPECT_TRUE(audio.getPlayingPaths().empty());
    EXPECT_EQ(audio.getStoppedIds(), (std::vector<int>{click, music}));
}

// The sound lasts 60 frames. It plays for 59, is paused for 30 and plays for 1 more, so it ends on
// its 60th unpaused frame. Were the pause counted, it would be over before resumeAll().
TEST(AudioEngineTest, SoundsEndAfterTheirDurationOnTheHeadlessClock) {
    HeadlessDriver driver;
    RecordingAudioBackend& audio = driver.audio();
    audio.setDuration("sound/clock.mp3", 1.0);
    const int id = AudioEngine::play2d("sound/clock.mp3");
    std::vector<int> finished;
    AudioEngine::setFinishCallback(id, [&](int audioId, const std::string& path) {
        finished.push_back(audioId);
        EXPECT_EQ(path, "sound/clock.mp3");
    });
    // The loop uses the same file and so has the same duration of one second, yet it must play on
    // past it.
    const int loop = AudioEngine::play2d("sound/clock.mp3", true);
    driver.advanceFrames(59);
    EXPECT_TRUE(AudioEngine::isPlaying(id));
    AudioEngine::pauseAll(); // a paused sound's clock stands still
    driver.advanceFrames(30);
    AudioEngine::resumeAll();
    driver.advanceFrames(1);
    EXPECT_EQ(finished, std::vector<int>{id});
    EXPECT_FALSE(AudioEngine::isPlaying(id));
    EXPECT_TRUE(AudioEngine::isPlaying(loop));  // a loop never ends by itself
    EXPECT_TRUE(audio.getStoppedIds().empty()); // ending is not stopping
}

// Two seconds pass in ways that must not age the 0.5 s sound: one through mainLoop() called
// directly, one with the frame loop stopped. The last half second then ends it.
TEST(AudioEngineTest, TheFrameDriverRunsTheSoundClockWhileTheFrameLoopRuns) {
    HeadlessDriver driver;
    driver.audio().setDefaultDuration(0.5);
    const int id = AudioEngine::play2d("sound/a.mp3");
    driver.director().mainLoop(1.0f); // the director's frame alone leaves sound to the driver
    EXPECT_TRUE(AudioEngine::isPlaying(id));
    driver.director().stopAnimation(); // in the background the sound clock stands still too
    driver.advanceSeconds(1.0);
    EXPECT_TRUE(AudioEngine::isPlaying(id));
    driver.director().startAnimation();
    driver.advanceSeconds(0.5);
    EXPECT_FALSE(AudioEngine::isPlaying(id));
}

// Both preload callbacks answer at once and in call order, which is why the answers can be
// compared without advancing a frame. Only the successful preload enters the backend's list.
TEST(AudioEngineTest, AMissingFileNeitherPlaysNorPreloads) {
    HeadlessDriver driver;
    driver.audio().setMissing("sound/none.mp3");
    EXPECT_EQ(AudioEngine::play2d("sound/none.mp3"), AudioEngine::kInvalidAudioId);
    std::vector<bool> answers;
    AudioEngine::preload("sound/none.mp3", [&](bool loaded) { answers.push_back(loaded); });
    AudioEngine::preload("sound/tap.mp3", [&](bool loaded) { answers.push_back(loaded); });
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(driver.audio().getPreloads(), std::vector<std::string>{"sound/tap.mp3"});
    AudioEngine::uncache("sound/tap.mp3");
    EXPECT_EQ(driver.audio().getUncached(), std::vector<std::string>{"sound/tap.mp3"});
}

// The callback starts a sound while the backend is still dealing with the one that ended, so its
// list of sounds has to tolerate an addition at that point. The new sound starts from zero and is
// still playing when the half second is over.
TEST(AudioEngineTest, AFinishCallbackMayPlayTheNextSound) {
    HeadlessDriver driver;
    driver.audio().setDefaultDuration(0.5);
    const int first = AudioEngine::play2d("sound/a.mp3");
    AudioEngine::setFinishCallback(first,
                                   [](int, const std::string&) { AudioEngine::play2d("sound/b.mp3"); });
    driver.advanceSeconds(0.5);
    EXPECT_EQ(driver.audio().countPlays("sound/b.mp3"), 1u);
    EXPECT_EQ(driver.audio().getPlayingPaths(), std::vector<std::string>{"sound/b.mp3"});
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST(AudioEngineTest, HeadlessSoundsRetireSoAnHourCostsWhatAMinuteDoes) {
    HeadlessDriver driver;
    RecordingAudioBackend& audio = driver.audio();
    // No duration set: an effect ends after the default length, a loop plays on.
    const int effect = AudioEngine::play2d("sound/click.mp3");
    const int loop = AudioEngine::play2d("sound/music.mp3", true);
    // The two advances stop 0.1 s before and 0.1 s after the default length, which pins the end of
    // the effect between them. The loop has to outlive both.
    driver.advanceSeconds(RecordingAudioBackend::kDefaultSeconds - 0.1);
    EXPECT_TRUE(AudioEngine::isPlaying(effect));
    driver.advanceSeconds(0.2);
    EXPECT_FALSE(AudioEngine::isPlaying(effect));
    EXPECT_TRUE(AudioEngine::isPlaying(loop));
    EXPECT_EQ(audio.getFinishedIds(), std::vector<int>{effect});

    // Many more plays than the records keep: the sounds playing and every record list stay bounded,
    // and the newest play is the last one recorded.
    const std::size_t plays = 3 * RecordingAudioBackend::kRecordLimit;
    int last = -1;
    for (std::size_t i = 0; i < plays; ++i) {
        last = AudioEngine::play2d("sound/click.mp3");
        AudioEngine::preload("sound/click.mp3", nullptr);
        // Time moves by one frame for every eight plays, so many effects overlap while their
        // starting times still differ.
        if (i % 8 == 0) driver.step();
    }
    // The wait is counted from the last play, so even the newest effect has ended and only the
    // loop is left.
    driver.advanceSeconds(RecordingAudioBackend::kDefaultSeconds + 0.1);
    EXPECT_EQ(audio.getPlayingPaths(), std::vector<std::string>{"sound/music.mp3"});
    EXPECT_LE(audio.getPlays().size(), RecordingAudioBackend::kRecordLimit);
    EXPECT_LE(audio.getFinishedIds().size(), RecordingAudioBackend::kRecordLimit);
    EXPECT_LE(audio.getPreloads().size(), RecordingAudioBackend::kRecordLimit);
    // Trimming has to discard the oldest entries. If new ones were refused once a list was full,
    // the last id would be missing from both lists.
    EXPECT_EQ(audio.getPlays().back().id, last);
    EXPECT_EQ(audio.getFinishedIds().back(), last);
}

} // namespace
} // namespace engine
