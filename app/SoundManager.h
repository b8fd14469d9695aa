// SoundManager: the one place through which the game plays sound. It drives the engine's audio
// player for the looping background music and for short effects, keeps the player's two switches
// (music, effects) and stores them in the encoded settings store. A process-wide singleton, created
// on first use and never destroyed (a fresh start drops it with the settings); it owns only audio ids
// and the two flags.
#pragma once

#include "engine/base/Singleton.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class SoundManager final {
public:
    // Creates the manager on first use, reading both switches from the settings store.
    static SoundManager* getInstance();

    bool getCanPlayBackgroundMusic() const { return m_canPlayBackgroundMusic; }
    // Stores the switch; the music itself is neither started nor stopped here.
    void setCanPlayBackgroundMusic(bool canPlay);
    bool getCanPlaySoundEffect() const { return m_canPlaySoundEffect; }
    // Stores the switch; running effects are not stopped here.
    void setCanPlaySoundEffect(bool canPlay);

    // Restarts the jungle track from its beginning; -1 (and the old track untouched) when music is off.
    int playBackgroundMusic();
    void stopBackgroundMusic();

    // Plays `path`; -1 when effects are off or the engine could not start it.
    int playSoundEffect(const std::string& path, bool loop = false, float volume = 1.0f);
    // Stops one sound; the set of playing effects is left as it is.
    void stopSound(int audioId);
    // Stops every effect started here, in ascending id order, and forgets them; music plays on.
    void stopAllSoundEffect();
    // Loads `path` into the engine's audio cache; `callback` (may be empty) learns whether it worked.
    void preload(const std::string& path, std::function<void(bool)> callback);

    int playSoundEffectBtnClick(bool loop = false, float volume = 1.0f);
    int playSoundEffectCellStyleClick(bool loop = false, float volume = 1.0f);
    int playSoundEffectGameOver(bool loop = false, float volume = 1.0f);
    int playSoundEffectHighScore(bool loop = false, float volume = 1.0f);
    int playSoundEffectPlaceBlock(bool loop = false, float volume = 1.0f);
    int playSoundEffectTouchedBlock(bool loop = false, float volume = 1.0f);
    int playSoundEffectReturnBlock(bool loop = false, float volume = 1.0f);
    int playSoundEffectClearRows(bool loop = false, float volume = 1.0f);

    int getMusicId() const { return m_musicId; }
    const std::set<int>& getPlayingEffects() const { return m_playingEffects; }

    // Every sound file the game plays, in the order start-up preloads them.
    static const std::vector<std::string>& allSoundFiles();

    static constexpr const char* kMusicFile = "sound/bird_chirping_jungle.mp3";

private:
    friend class engine::Singleton<SoundManager>;
    SoundManager();
    // Reads the switches from the settings store and forgets every id.
    void reloadFromSettings();

    int m_musicId = -1;
    std::set<int> m_playingEffects;
    bool m_canPlayBackgroundMusic = true;
    bool m_canPlaySoundEffect = true;
};
