#pragma once
// UserDefaultEnc: the game's settings store, a process-wide cache of decoded text values in front of
// the engine's key-value store. A key is read from the engine's store at most once per process;
// values set here reach the engine's store, base64-encoded under their plain keys, only when
// storingAllStringMap() runs. The store owns its cache; the engine's store is borrowed.

#include <map>
#include <string>

namespace storage {

class UserDefaultEnc final {
public:
    static constexpr const char* kDamagedTitle = "Saved game damaged";

    /// Reads the engine's store; a damaged store file it found set aside is said in a storage notice.
    UserDefaultEnc();

    /// The single store, created empty on first use.
    static UserDefaultEnc* getInstance();
    /// Drops the single store and its cache (engine::dropProcessStores drops it too).
    static void destroyInstance();

    /// The cached value of `key`, read and decoded from the engine's store on first use; `defaultValue`
    /// when the value is empty. The default is never cached.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    /// Caches `value`; the engine's store still holds the old value until storingAllStringMap().
    void setStringForKey(const std::string& key, const std::string& value);

    /// An empty value gives `defaultValue`, the text "0" false, any other text true.
    bool getBoolForKey(const std::string& key, bool defaultValue);
    /// Caches "1" or "0".
    void setBoolForKey(const std::string& key, bool value);

    /// Writes every cached entry, in key order, base64-encoded to the engine's store (one write-out).
    void storingAllStringMap();

    static std::string encrypteData(const std::string& text) { return base64_encode(text); }
    static std::string decrypteData(const std::string& text) { return base64_decode(text); }

    /// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks).
    static std::string base64_encode(const std::string& text);
    /// Decodes up to the first character outside the alphabet (the padding "=" included); leftover
    /// bits are dropped. Text that is not base64 thus gives the bytes of its longest valid prefix.
    static std::string base64_decode(const std::string& text);

    /// False only for the exact text "0".
    static bool to_bool(const std::string& text) { return text != "0"; }

    /// The cache as it stands, keys in ascending byte order.
    const std::map<std::string, std::string>& cachedValues() const { return m_values; }

private:
    std::map<std::string, std::string> m_values;
};

} // namespace storage
