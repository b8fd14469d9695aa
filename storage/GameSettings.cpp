/*
 * Converts between typed settings and what the stores hold. Scores and the tutorial step are kept
 * as decimal text and parsed on each read, and flags use the cache's boolean access. The played
 * count bypasses that cache and goes straight to the engine's store.
 */
#include "storage/GameSettings.h"

#include "core/BlockDraw.h"
#include "core/NumberText.h"
#include "engine/base/KeyValueStore.h"
#include "storage/DecimalText.h"
#include "storage/SettingsCatalogue.h"
#include "storage/UserDefaultEnc.h"

#include <algorithm>

namespace storage {

namespace {

UserDefaultEnc& cache() {
    return *UserDefaultEnc::getInstance();
}

long readScore(const SettingKey& key) {
    return clampScore(core::readInteger(readText(key)));
}

} // namespace

// Limits the value while it is still a long long, because long has only 32 bits on some platforms.
// For example, -5 gives 0 and 1500000000 gives 999999999.
long clampScore(long long score) {
    return static_cast<long>(std::clamp<long long>(score, 0, kMaxScore));
}

long readBestScore() {
    return readScore(settings::kBestScore);
}

// Stores the score as given; the limits are applied when it is read back.
void storeBestScore(long score) {
    storeText(settings::kBestScore, std::to_string(score));
}

int readPlayedTimes() {
    const auto& key = settings::kPlayedTimes;
    return engine::KeyValueStore::getInstance().getIntegerForKey(key.key(), 0);
}

void storePlayedTimes(int count) {
    engine::KeyValueStore::getInstance().setIntegerForKey(settings::kPlayedTimes.key(), count);
}

long readCurrentScore() {
    return readScore(settings::kCurrentScore);
}

void storeCurrentScore(long score) {
    storeText(settings::kCurrentScore, std::to_string(score));
}

// Reads the same key as readCurrentScore() but skips clampScore(), so the two can differ for a
// negative or very large stored value.
std::int64_t readRunningScore() {
    return core::readRunningScore(readText(settings::kCurrentScore));
}

int readTutorialStep() {
    return readDecimal(readText(settings::kTutorialStep));
}

void storeTutorialStep(int step) {
    storeText(settings::kTutorialStep, std::to_string(step));
}

// Only the exact step counts: a stored 4 is not treated as finished.
bool isTutorialFinished() {
    return readTutorialStep() == kTutorialFinishedStep;
}

bool readFlag(const SettingKey& key) {
    return cache().getBoolForKey(key.key(), key.defaultFlag());
}

void storeFlag(const SettingKey& key, bool on) {
    cache().setBoolForKey(key.key(), on);
}

std::string readText(const SettingKey& key) {
    return cache().getStringForKey(key.key(), key.defaultValue());
}

void storeText(const SettingKey& key, const std::string& value) {
    cache().setStringForKey(key.key(), value);
}

} // namespace storage
