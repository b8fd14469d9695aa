/*
 * Starts and stops music and sound effects through the audio engine, subject to two switches kept
 * in the settings. The play methods test member copies of the switches, read at construction; the
 * setters change copy and setting together. Music has one remembered id, while running effects sit
 * in a set from which the finish callback removes them, so stopAllSoundEffect leaves the music
 * alone. The named effect methods go through playSoundEffect and share its switch and its -1
 * result.
 */
#include "app/SoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Singleton.h"
#include "storage/GameSettings.h"
#include "storage/SettingsCatalogue.h"

#include <vector>

SoundManager* SoundManager::getInstance() {
    // Dropped at a fresh start with the settings it read its switches from.
    return engine::Singleton<SoundManager>::getInstance();
}

SoundManager::SoundManager() {
    reloadFromSettings();
}

void SoundManager::reloadFromSettings() {
    m_canPlayBackgroundMusic = storage::readFlag(storage::settings::kCanPlayMusic);
    m_canPlaySoundEffect = storage::readFlag(storage::settings::kCanPlaySoundEffect);
    // Ids are dropped here, not stopped: afterwards stopBackgroundMusic and stopAllSoundEffect
    // reach only sounds started since.
    m_musicId = -1;
    m_playingEffects.clear();
}

// Takes effect at the next playBackgroundMusic; music already playing goes on until it is stopped.
void SoundManager::setCanPlayBackgroundMusic(bool canPlay) {
    m_canPlayBackgroundMusic = canPlay;
    storage::storeFlag(storage::settings::kCanPlayMusic, canPlay);
}

void SoundManager::setCanPlaySoundEffect(bool canPlay) {
    m_canPlaySoundEffect = canPlay;
    storage::storeFlag(storage::settings::kCanPlaySoundEffect, canPlay);
}

int SoundManager::playBackgroundMusic() {
    if (!m_canPlayBackgroundMusic) return -1;
    // The earlier track loops and would not end by itself, so without this stop two would play
    // over each other.
    if (m_musicId >= 0) engine::AudioEngine::stop(m_musicId);
    m_musicId = engine::AudioEngine::play2d(kMusicFile, true, 1.0f);
    return m_musicId;
}

void SoundManager::stopBackgroundMusic() {
    if (m_musicId >= 0) engine::AudioEngine::stop(m_musicId);
}

// Returns the id that stopSound takes, or -1 when effects are switched off or the engine could not
// start the sound. A looped effect plays on until stopped by that id or by stopAllSoundEffect.
int SoundManager::playSoundEffect(const std::string& path, bool loop, float volume) {
    if (!m_canPlaySoundEffect) return -1;
    const int id = engine::AudioEngine::play2d(path, loop, volume);
    if (id < 0) return -1;
    m_playingEffects.insert(id);
    engine::AudioEngine::setFinishCallback(
        id, [this](int finished, const std::string&) { m_playingEffects.erase(finished); });
    return id;
}

void SoundManager::stopSound(int audioId) {
    if (audioId >= 0) engine::AudioEngine::stop(audioId);
}

void SoundManager::stopAllSoundEffect() {
    // Stopping may report the end of a sound at once; work on a copy so that report cannot
    // disturb the walk.
    const std::set<int> running = m_playingEffects;
    for (int id : running)
        engine::AudioEngine::stop(id);
    // Also clears ids whose stop brought no finish report.
    m_playingEffects.clear();
}

void SoundManager::preload(const std::string& path, std::function<void(bool)> callback) {
    engine::AudioEngine::preload(path, [callback = std::move(callback)](bool ok) {
        // Calling an empty std::function throws, so this test lets callers pass none.
        if (callback) callback(ok);
    });
}

int SoundManager::playSoundEffectBtnClick(bool loop, float volume) {
    return playSoundEffect("sound/buttonclick.mp3", loop, volume);
}
int SoundManager::playSoundEffectCellStyleClick(bool loop, float volume) {
    return playSoundEffect("sound/tile_style_click.mp3", loop, volume);
}
int SoundManager::playSoundEffectGameOver(bool loop, float volume) {
    return playSoundEffect("sound/gameover.mp3", loop, volume);
}
int SoundManager::playSoundEffectHighScore(bool loop, float volume) {
    return playSoundEffect("sound/new_highscore.mp3", loop, volume);
}
int SoundManager::playSoundEffectPlaceBlock(bool loop, float volume) {
    return playSoundEffect("sound/tile_place2.mp3", loop, volume);
}
int SoundManager::playSoundEffectTouchedBlock(bool loop, float volume) {
    return playSoundEffect("sound/tile_pop.mp3", loop, volume);
}
int SoundManager::playSoundEffectReturnBlock(bool loop, float volume) {
    return playSoundEffect("sound/tile_wind.mp3", loop, volume);
}
int SoundManager::playSoundEffectClearRows(bool loop, float volume) {
    return playSoundEffect("sound/filled_row.mp3", loop, volume);
}

const std::vector<std::string>& SoundManager::allSoundFiles() {
    // Built on the first call and kept, so the returned reference stays valid. The methods above
    // spell out their own paths, so a new sound has to be added here by hand.
    static const std::vector<std::string> files = {
        "sound/bird_chirping_jungle.mp3",
        "sound/buttonclick.mp3",
        "sound/clock_ticking.mp3",
        "sound/filled_row.mp3",
        "sound/gameover.mp3",
        "sound/gameStart.mp3",
        "sound/new_highscore.mp3",
        "sound/replay.mp3",
        "sound/tile_place2.mp3",
        "sound/tile_pop.mp3",
        "sound/tile_style_click.mp3",
        "sound/tile_wind.mp3",
        "sound/voice_amazing.mp3",
        "sound/voice_fantastic.mp3",
        "sound/voice_perfect.mp3",
        "sound/voice_well_done.mp3",
    };
    return files;
}
