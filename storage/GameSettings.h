#pragma once
// Typed reading and writing of the settings the screens share, over the keys of the catalogue
// (SettingsCatalogue.h): the scores as the game shows and records them, the tutorial step and the
// switches. Everything goes through the encoded settings cache, so it reaches the disk only at the
// cache's write-out moments.

#include "storage/SettingKey.h"

#include <cstdint>
#include <string>

namespace storage {

// The largest score shown or recorded; it fills the score box.
inline constexpr long kMaxScore = 999'999'999;
// `score` limited to 0 .. kMaxScore.
long clampScore(long long score);

// The best score: a negative or damaged stored value reads 0, a huge one kMaxScore.
long readBestScore();
void storeBestScore(long score);
// The score of the running classic game, read like the best score.
long readCurrentScore();
void storeCurrentScore(long score);
// The running score as the deal reads it to choose shapes: the stored number as it stands, unclamped.
std::int64_t readRunningScore();

// The tutorial step reached, 0 when nothing (or no number) is stored.
inline constexpr int kTutorialFinishedStep = 3;
int readTutorialStep();
void storeTutorialStep(int step);
bool isTutorialFinished();

// Classic games started from the main menu, over all launches; 0 when nothing is stored. Kept as a
// plain integer of the engine's store and written at once, not at the settings' write-out moments.
int readPlayedTimes();
void storePlayedTimes(int count);

// A flag of the catalogue, with the catalogue's default when nothing is stored.
bool readFlag(const SettingKey& key);
void storeFlag(const SettingKey& key, bool on);

// The stored text of a key, its catalogue default when empty.
std::string readText(const SettingKey& key);
void storeText(const SettingKey& key, const std::string& value);

} // namespace storage
