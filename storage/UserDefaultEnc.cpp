/*
 * Keeps settings as decoded text in a map and converts to base64 only at the border with the
 * engine's store. A read fills the map on a miss, a set changes the map alone, and
 * storingAllStringMap() carries the map back. Values set after the last such call are lost if the
 * instance is destroyed.
 */
#include "storage/UserDefaultEnc.h"

#include "engine/base/KeyValueStore.h"
#include "engine/base/Singleton.h"
#include "storage/StorageNotices.h"

#include <array>
#include <cstdint>

namespace storage {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> makeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    // The fill is needed because 0 is a real value, that of 'A'.
    for (auto& entry : table)
        entry = kInvalid;
    // Stopping at 64 keeps the string's terminating null out of the table, so a zero byte stays
    // invalid.
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = makeDecodeTable();

} // namespace

UserDefaultEnc::UserDefaultEnc() {
    const engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    if (!store.getSetAsidePath().empty())
        StorageNotices::getInstance().post(
            {kDamagedTitle, StorageNotices::damagedFileText("The saved game", store.getSetAsidePath(),
                                                            "a new one started")});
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
        // An empty result is cached too, so a missing key isn't looked up again; the default is
        // chosen on return and may differ between calls.
        it = m_values.emplace(key, base64_decode(stored)).first;
    }
    return it->second.empty() ? defaultValue : it->second;
}

void UserDefaultEnc::setStringForKey(const std::string& key, const std::string& value) {
    // No read of the engine's store is needed first: once the entry exists, getStringForKey()
    // finds it and the stored text can't replace it.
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
    // Entries that were only read are written as well, so a key looked up but never set is stored
    // as empty text.
    for (const auto& [key, value] : m_values)
        store.setStringForKey(key, base64_encode(value));
}

std::string UserDefaultEnc::base64_encode(const std::string& text) {
    std::string out;
    out.reserve((text.size() + 2) / 3 * 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        // Old bits may run off the top of the word; only the low bitCount bits, at most 12 here,
        // are still to be written.
        bits = (bits << 8) | static_cast<unsigned char>(c);
        bitCount += 8;
        while (bitCount >= 6) {
            bitCount -= 6;
            out += kAlphabet[(bits >> bitCount) & 0x3f];
        }
    }
    // One or two bytes left over leave 2 or 4 bits, filled with zeros on the right. "M" (77) gives
    // 19 and then 16, so "TQ", padded to "TQ==".
    if (bitCount > 0) out += kAlphabet[(bits << (6 - bitCount)) & 0x3f];
    while (out.size() % 4 != 0)
        out += '=';
    return out;
}

std::string UserDefaultEnc::base64_decode(const std::string& text) {
    std::string out;
    // The extra 2 covers text without padding: 7 characters decode to 5 bytes, 1 * 3 + 2.
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        const std::int8_t value = kDecodeTable[static_cast<unsigned char>(c)];
        if (value == kInvalid) break;
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        // For "TQ==" the 12 bits yield 77, "M"; the 4 left over never reach 8 and are dropped.
        if (bitCount >= 8) {
            bitCount -= 8;
            out += static_cast<char>((bits >> bitCount) & 0xff);
        }
    }
    return out;
}

} // namespace storage
