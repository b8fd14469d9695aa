/*
 * Settings are served from an in-memory map of plain text, filled from the engine's key-value
 * store one key at a time as they are asked for. Setters touch only the map; storingAllStringMap()
 * encodes the whole map back into the engine's store in one batch. Construction comes first and
 * turns the state in which the engine's store was opened into at most one notice to the player.
 * The base64 pair at the end converts between the map's text and the stored text.
 */
#include "storage/UserDefaultEnc.h"

#include "engine/base/KeyValueStore.h"
#include "engine/base/Singleton.h"
#include "storage/LeaderboardBest.h"
#include "storage/SettingsCatalogue.h"
#include "storage/StorageNotices.h"

#include <array>
#include <cstdint>
#include <filesystem>

namespace storage {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> makeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // Zero is the value of 'A', so unused entries need a distinct mark; '=' keeps it too, which is
    // what ends decoding at the padding.
    for (auto& entry : table)
        entry = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = makeDecodeTable();

} // namespace

UserDefaultEnc::UserDefaultEnc() {
    const engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    StorageNotices& notices = StorageNotices::getInstance();
    if (!store.getRefusedKind().empty()) {
        notices.refusedFile("The saved game", store.getFilePath(), store.getRefusedKind());
        return;
    }
    if (!store.wasDamaged()) return;
    const std::string previous = std::filesystem::path(store.getPreviousPath()).filename().string();
    // A restored store already holds its own values, so the leaderboard is consulted only when no
    // earlier save could be used.
    if (store.wasRestored()) {
        notices.post(
            {kDamagedTitle, StorageNotices::damagedFileText(
                                "The saved game", store.getSetAsidePath(),
                                "the game as it stood one save earlier was restored from " + previous)});
        return;
    }
    // Nothing whole is left of the store: the best score, which the leaderboard keeps too, comes back.
    std::string replacement = "a new one started";
    if (const long best = readLeaderboardBest(); best > 0) {
        m_values[settings::kBestScore.key()] = std::to_string(best);
        // Written out at once; otherwise the recovered score would exist only in the cache until
        // the next write-out.
        storingAllStringMap();
        replacement += "; the best score, " + std::to_string(best) + ", was taken back from the leaderboard";
    }
    notices.post({kDamagedTitle,
                  StorageNotices::damagedFileText("The saved game", store.getSetAsidePath(), replacement)});
}

UserDefaultEnc* UserDefaultEnc::getInstance() {
    return engine::Singleton<UserDefaultEnc>::getInstance();
}

void UserDefaultEnc::destroyInstance() {
    engine::Singleton<UserDefaultEnc>::destroyInstance();
}

std::string UserDefaultEnc::getStringForKey(const std::string& key, const std::string& defaultValue) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        const std::string stored = engine::KeyValueStore::getInstance().getStringForKey(key);
        // An empty result is cached as well, so such a key is not looked up again. The default is
        // applied on return, so callers may pass different ones for the same key.
        it = m_values.emplace(key, base64_decode(stored)).first;
    }
    return it->second.empty() ? defaultValue : it->second;
}

void UserDefaultEnc::setStringForKey(const std::string& key, const std::string& value) {
    m_values[key] = value;
}

bool UserDefaultEnc::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string value = getStringForKey(key, "");
    if (value.empty()) return defaultValue;
    return value != "0";
}

void UserDefaultEnc::setBoolForKey(const std::string& key, bool value) {
    setStringForKey(key, value ? "1" : "0");
}

void UserDefaultEnc::storingAllStringMap() {
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    // One write-out of the engine's store for the whole map, so that it lands whole or not at all.
    engine::KeyValueStore::Batch batch(store);
    // Entries that were only read are written back too, not just those that were set.
    for (const auto& [key, value] : m_values)
        store.setStringForKey(key, base64_encode(value));
}

std::string UserDefaultEnc::base64_encode(const std::string& text) {
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        // The cast keeps a byte above 0x7f from being sign-extended over the bits still waiting.
        // Bits already emitted stay in the higher positions and are masked off on output.
        bits = (bits << 8) | static_cast<unsigned char>(c);
        bitCount += 8;
        while (bitCount >= 6) {
            bitCount -= 6;
            out += kAlphabet[(bits >> bitCount) & 0x3f];
        }
    }
    // The 2 or 4 bits left over are filled with zeros on the right: "Hi" gives 18, 6 and then 1001
    // widened to 100100 (36), so "SGk", padded to "SGk=".
    if (bitCount > 0) out += kAlphabet[(bits << (6 - bitCount)) & 0x3f];
    while (out.size() % 4 != 0)
        out += '=';
    return out;
}

std::string UserDefaultEnc::base64_decode(const std::string& text) {
    std::string out;
    // The extra 2 covers an unpadded tail: three characters carry two bytes.
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        const std::int8_t value = kDecodeTable[static_cast<unsigned char>(c)];
        if (value == kInvalid) break;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out += static_cast<char>((bits >> bitCount) & 0xff);
        }
    }
    return out;
}

} // namespace storage
