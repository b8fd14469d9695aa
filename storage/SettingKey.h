#pragma once
// SettingKey: one entry of the settings catalogue, the name a value is stored under, the kind of
// text it holds and the default its readers pass. Entries are constants of SettingsCatalogue.h;
// they borrow nothing and own nothing.

#include <string>
#include <string_view>

namespace storage {

enum class SettingKind {
    Integer,   // decimal text
    Flag,      // "1" or "0"
    Grid,      // the saved-game text of a grid; empty when there is none
    StyleList, // block styles, each in decimal followed by ","
};

// Where the value is kept: the encoded settings cache, or a plain integer of the engine's store.
enum class SettingStore {
    Encoded,
    PlainInteger,
};

struct SettingKey {
    std::string_view name;
    SettingKind kind = SettingKind::Integer;
    // The default readers pass, as stored text ("1" or "0" for a flag).
    std::string_view defaultText;
    SettingStore store = SettingStore::Encoded;

    std::string key() const { return std::string(name); }
    std::string defaultValue() const { return std::string(defaultText); }
    constexpr bool defaultFlag() const { return defaultText == "1"; }
};

} // namespace storage
