/*
 * Exercises the sound manager against a recording audio backend, so that what was asked to play,
 * what still plays and which ids the manager tracks can be compared. A call goes through the
 * manager, which either refuses it with -1 or passes it on and returns an id; the backend then
 * shows the outcome. Time moves only when the harness is advanced, which is what lets an effect
 * finish. The manager is a singleton reached anew through its accessor, and the engine has to be
 * started before it is used.
 */
#include "app/SoundManager.h"

#include "storage/UserDefaultEnc.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override { harness.startEngine(); }
    SoundManager& sound() { return *SoundManager::getInstance(); }
    engine::RecordingAudioBackend& audio() { return harness.audio(); }

    qbp_test::GameHarness harness;
};

TEST_F(SoundManagerTest, AFreshInstallationHasMusicAndEffectsOn) {
    EXPECT_TRUE(sound().getCanPlayBackgroundMusic());
    EXPECT_TRUE(sound().getCanPlaySoundEffect());
    EXPECT_EQ(sound().getMusicId(), -1);
}

// A restart is played by starting the same harness's engine a second time. The settings are stored
// before that, and both switches must then read off, unlike the on of a fresh installation.
TEST_F(SoundManagerTest, SwitchesAreStoredAndComeBackAfterARestart) {
    sound().setCanPlayBackgroundMusic(false);
    sound().setCanPlaySoundEffect(false);
    EXPECT_EQ(harness.setting("can_play_music"), "0");
    EXPECT_EQ(harness.setting("can_play_sound_effect"), "0");
    storage::UserDefaultEnc::getInstance()->storingAllStringMap();
    harness.startEngine();
    EXPECT_FALSE(sound().getCanPlayBackgroundMusic());
    EXPECT_FALSE(sound().getCanPlaySoundEffect());
}

TEST_F(SoundManagerTest, EffectsOffPlayNothing) {
    sound().setCanPlaySoundEffect(false);
    EXPECT_EQ(sound().playSoundEffectBtnClick(), -1);
    EXPECT_EQ(sound().playSoundEffect("sound/replay.mp3"), -1);
    EXPECT_TRUE(sound().getPlayingEffects().empty());
    // The refused calls never reach the backend, so not even a silent play is recorded.
    EXPECT_TRUE(audio().getPlays().empty());
}

// The music switch only blocks new plays: the refused call returns -1 without touching the running
// track or its stored id. Code that wants silence has to stop the track itself.
TEST_F(SoundManagerTest, MusicOffKeepsTheCurrentTrack) {
    const int track = sound().playBackgroundMusic();
    ASSERT_GE(track, 0);
    sound().setCanPlayBackgroundMusic(false);
    EXPECT_EQ(sound().playBackgroundMusic(), -1);
    EXPECT_TRUE(audio().isPlaying(track));
    EXPECT_EQ(sound().getMusicId(), track);
}

TEST_F(SoundManagerTest, PlayingMusicAgainRestartsItWithANewId) {
    const int first = sound().playBackgroundMusic();
    const int second = sound().playBackgroundMusic();
    EXPECT_NE(first, second);
    // The earlier track must be stopped by the second call, or two loops would sound at once.
    EXPECT_FALSE(audio().isPlaying(first));
    EXPECT_TRUE(audio().isPlaying(second));
    ASSERT_FALSE(audio().getPlays().empty());
    EXPECT_EQ(audio().getPlays().back().path, "sound/bird_chirping_jungle.mp3");
    EXPECT_TRUE(audio().getPlays().back().loop);
}

TEST_F(SoundManagerTest, NamedEffectsPlayTheirFiles) {
    struct Case {
        // Default arguments are not available through a member pointer, so the loop below passes
        // the loop flag and the volume explicitly.
        int (SoundManager::*play)(bool, float);
        const char* path;
    };
    const Case cases[] = {
        {&SoundManager::playSoundEffectBtnClick, "sound/buttonclick.mp3"},
        {&SoundManager::playSoundEffectCellStyleClick, "sound/tile_style_click.mp3"},
        {&SoundManager::playSoundEffectGameOver, "sound/gameover.mp3"},
        {&SoundManager::playSoundEffectHighScore, "sound/new_highscore.mp3"},
        {&SoundManager::playSoundEffectPlaceBlock, "sound/tile_place2.mp3"},
        {&SoundManager::playSoundEffectTouchedBlock, "sound/tile_pop.mp3"},
        {&SoundManager::playSoundEffectReturnBlock, "sound/tile_wind.mp3"},
        {&SoundManager::playSoundEffectClearRows, "sound/filled_row.mp3"},
    };
    for (const Case& c : cases) {
        const int id = (sound().*c.play)(false, 1.0f);
        // Ends the test on a refused play, before back() could be read from an empty list or show
        // the previous case's file.
        ASSERT_GE(id, 0) << c.path;
        EXPECT_EQ(audio().getPlays().back().path, c.path);
        EXPECT_EQ(sound().getPlayingEffects().count(id), 1u) << c.path;
    }
}

TEST_F(SoundManagerTest, FinishedEffectsLeaveTheSetAndStopAllEmptiesIt) {
    audio().setDuration("sound/buttonclick.mp3", 0.1);
    const int click = sound().playSoundEffectBtnClick();
    const int ticking = sound().playSoundEffect("sound/clock_ticking.mp3", true, 1.0f);
    // 0.2 s outlasts the click's 0.1 s, so its finish is reported and its id dropped; the looping
    // tick stays.
    harness.advance(0.2);
    EXPECT_EQ(sound().getPlayingEffects().count(click), 0u);
    EXPECT_EQ(sound().getPlayingEffects().count(ticking), 1u);

    // Stopping one sound leaves its id in the set; stopping it again later does no harm.
    sound().stopSound(ticking);
    EXPECT_FALSE(audio().isPlaying(ticking));
    EXPECT_EQ(sound().getPlayingEffects().count(ticking), 1u);
    const int music = sound().playBackgroundMusic();
    sound().stopAllSoundEffect();
    EXPECT_TRUE(sound().getPlayingEffects().empty());
    // Music is not part of the effect set, so stopping all effects leaves it running.
    EXPECT_TRUE(audio().isPlaying(music));
}

TEST_F(SoundManagerTest, AMissingFileGivesNoIdAndNothingRecorded) {
    audio().setMissing("sound/replay.mp3");
    EXPECT_EQ(sound().playSoundEffect("sound/replay.mp3"), -1);
    EXPECT_TRUE(sound().getPlayingEffects().empty());
    // Starts as true so that the final check passes only if the callback ran, with false, before
    // preload returned.
    bool reported = true;
    sound().preload("sound/replay.mp3", [&](bool ok) { reported = ok; });
    EXPECT_FALSE(reported);
}

TEST_F(SoundManagerTest, SwitchingEffectsOffCutsTheClickToo) {
    // The switch protocol of the sound toggles: click, flip, and stop everything when it was on.
    const int clock = sound().playSoundEffect("sound/clock_ticking.mp3", true, 1.0f);
    const int click = sound().playSoundEffectBtnClick();
    // Read before the flip: afterwards the getter gives the new state, and the stop would run when
    // effects are switched on instead of off.
    const bool wasOn = sound().getCanPlaySoundEffect();
    sound().setCanPlaySoundEffect(!wasOn);
    if (wasOn) sound().stopAllSoundEffect();
    EXPECT_FALSE(audio().isPlaying(clock));
    EXPECT_FALSE(audio().isPlaying(click));
}

} // namespace
