#include "engine/base/KeyValueStore.h"

#include "engine/base/Checksum.h"
#include "engine/base/FileUtils.h"
#include "engine/base/SaveWriter.h"
#include "engine/base/Singleton.h"

#include <charconv>
#include <cstdint>

namespace engine {

// File layout, text, one entry a line:
//   qbp-kv 1\n
//   <key>\t<value>\n          (entries in key order; bytes below 0x20, 0x7f and '%' written as %XX)
//   end <count> <hash>\n      (entry count; FNV-1a 64 of every byte before this line, 16 hex digits)
// Anything else, a wrong count or hash, or bytes after the end line make the file damaged.

namespace {

constexpr std::string_view kHeader = "qbp-kv 1\n";
constexpr std::string_view kEndMark = "end ";
constexpr char kHex[] = "0123456789ABCDEF";

bool needsEscape(unsigned char c) {
    return c < 0x20 || c == 0x7f || c == '%';
}

void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte != '%') {
            if (needsEscape(byte)) return std::nullopt; // a raw control byte is never written
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        const auto escaped = static_cast<unsigned char>(high * 16 + low);
        if (!needsEscape(escaped)) return std::nullopt; // the writer spells such a byte out
        out += static_cast<char>(escaped);
        i += 2;
    }
    return out;
}

bool parseWholeInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end;
}

} // namespace

KeyValueStore& KeyValueStore::getInstance() {
    return *Singleton<KeyValueStore>::getInstance();
}

void KeyValueStore::destroyInstance() {
    Singleton<KeyValueStore>::destroyInstance();
}

KeyValueStore::KeyValueStore()
    : KeyValueStore(FileUtils::getInstance().getWritablePath() + kDefaultFileName) {}

KeyValueStore::KeyValueStore(std::string filePath) : m_filePath(std::move(filePath)) {
    load();
}

namespace {

// Moves a damaged file aside for inspection under the first free name (<path>.damaged, then
// .damaged-2, ...); the new name, or "" when it could not be moved.
std::string setAside(const std::string& path) {
    for (int attempt = 1; attempt < 100; ++attempt) {
        std::string aside = path + ".damaged";
        if (attempt > 1) {
            aside += '-';
            aside += std::to_string(attempt);
        }
        if (FileUtils::isFileExist(aside) || !FileUtils::nonRegularKind(aside).empty()) continue;
        return FileUtils::renameFile(path, aside) ? aside : std::string();
    }
    return {};
}

// The entries of a data file as read, or nothing when it is not a whole store.
std::optional<KeyValueStore::Entries> entriesOf(const FileUtils::DataFile& file) {
    if (file.state != FileUtils::DataFile::State::Read) return std::nullopt;
    return KeyValueStore::decode(file.contents);
}

} // namespace

void KeyValueStore::load() {
    FileUtils::removeLeftoverTemporaries(m_filePath);
    // The writer keeps the generation before beside the file with every write.
    SaveWriter::getInstance().keepPreviousGeneration(m_filePath, getPreviousPath());
    const FileUtils::DataFile file = FileUtils::readDataFile(m_filePath, kReadLimit);
    using State = FileUtils::DataFile::State;
    if (file.state == State::NotRegular) {
        // Not ours to read or replace: the store runs empty and every save of it fails, said.
        m_refusedKind = file.kind;
        return;
    }
    if (file.state == State::Missing) {
        // A crash between the two renames of a write leaves only the generation before: it is the
        // newest whole state. Without one this is a first start.
        if (std::optional<Entries> previous = loadPrevious()) {
            m_entries = std::move(*previous);
            m_restored = true;
        }
        return;
    }
    if (std::optional<Entries> entries = entriesOf(file)) {
        m_entries = std::move(*entries);
        return;
    }
    // Damaged (cut, flipped, oversized or unreadable): kept for inspection, and the generation before
    // takes its place when it is whole.
    m_damaged = true;
    m_setAsidePath = setAside(m_filePath);
    if (std::optional<Entries> previous = loadPrevious()) {
        m_entries = std::move(*previous);
        m_restored = true;
    }
}

std::optional<KeyValueStore::Entries> KeyValueStore::loadPrevious() {
    const std::string previousPath = getPreviousPath();
    const FileUtils::DataFile file = FileUtils::readDataFile(previousPath, kReadLimit);
    using State = FileUtils::DataFile::State;
    if (file.state == State::Missing || file.state == State::NotRegular) return std::nullopt;
    if (std::optional<Entries> entries = entriesOf(file)) return entries;
    // A damaged copy would be rotated away by the next write; it is kept for inspection instead.
    m_damaged = true;
    const std::string aside = setAside(previousPath);
    if (m_setAsidePath.empty()) m_setAsidePath = aside;
    return std::nullopt;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? defaultValue : it->second;
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    const auto [it, inserted] = m_entries.try_emplace(key, value);
    if (!inserted) {
        if (it->second == value) return;
        it->second = value;
    }
    changed();
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) return defaultValue;
    int value = 0;
    return parseWholeInt(it->second, value) ? value : 0;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    setStringForKey(key, std::to_string(value));
}

void KeyValueStore::deleteValueForKey(const std::string& key) {
    if (m_entries.erase(key) != 0) changed();
}

void KeyValueStore::changed() {
    m_dirty = true;
    if (m_batchDepth == 0) flush();
}

bool KeyValueStore::flush() {
    SaveWriter& writer = SaveWriter::getInstance();
    if (m_dirty) {
        if (writer.writeFile(m_filePath, encode(m_entries))) m_dirty = false;
    } else if (!writer.isDeferring()) {
        // Contents deferred earlier reach disk now.
        writer.flush();
    }
    return !m_dirty;
}

std::string KeyValueStore::encode(const Entries& entries) {
    std::string out(kHeader);
    for (const auto& [key, value] : entries) {
        appendEscaped(out, key);
        out += '\t';
        appendEscaped(out, value);
        out += '\n';
    }
    const std::uint64_t hash = fnv1a(out);
    out += kEndMark;
    out += std::to_string(entries.size());
    out += ' ';
    out += hexOf(hash, kHex);
    out += '\n';
    return out;
}

std::optional<KeyValueStore::Entries> KeyValueStore::decode(std::string_view text) {
    if (text.substr(0, kHeader.size()) != kHeader) return std::nullopt;
    Entries entries;
    std::size_t position = kHeader.size();
    while (position < text.size()) {
        const std::size_t lineEnd = text.find('\n', position);
        if (lineEnd == std::string_view::npos) return std::nullopt; // cut short
        const std::string_view line = text.substr(position, lineEnd - position);
        if (line.substr(0, kEndMark.size()) == kEndMark) {
            if (lineEnd + 1 != text.size()) return std::nullopt; // bytes after the end line
            const std::string_view rest = line.substr(kEndMark.size());
            const std::size_t space = rest.find(' ');
            if (space == std::string_view::npos) return std::nullopt;
            // Only the exact form encode() writes is accepted.
            const std::uint64_t hash = fnv1a(text.substr(0, position));
            if (rest.substr(0, space) != std::to_string(entries.size()) ||
                rest.substr(space + 1) != hexOf(hash, kHex)) {
                return std::nullopt;
            }
            return entries;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return std::nullopt;
        std::optional<std::string> key = unescape(line.substr(0, tab));
        std::optional<std::string> value = unescape(line.substr(tab + 1));
        if (!key || !value) return std::nullopt;
        // encode() writes each key once, in increasing order; any other order is not its file.
        if (!entries.empty() && *key <= entries.rbegin()->first) return std::nullopt;
        entries.emplace_hint(entries.end(), std::move(*key), std::move(*value));
        position = lineEnd + 1;
    }
    return std::nullopt; // no end line
}

} // namespace engine
