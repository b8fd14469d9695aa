#pragma once
// KeyValueStore: the engine's persistent store of named string and integer entries, kept in one file
// of the writable directory. Every change is written out at once (or when the last open Batch closes)
// by an atomic replace through the SaveWriter (deferred, off the frame, inside a SaveWriter::Deferral),
// so the file always holds a whole state, and the generation it replaced stays beside it
// (<file>.bak). A damaged file (a flipped bit, a cut) is set aside under another name and the store
// starts from that earlier generation, or empty when there is none that is whole. Something that is
// not a regular file in the file's place (a FIFO, a device, a link, a directory) is neither read nor
// replaced: the store starts empty and its saves fail. The store owns its entries; the process-wide
// instance lives until the process ends, destroyInstance() or a fresh start (Singleton.h).

#include "engine/base/Singleton.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore final {
public:
    using Entries = std::map<std::string, std::string>;

    /// File name of the process-wide store inside the writable directory.
    static constexpr const char* kDefaultFileName = "store.kv";
    /// A store file above this size is taken as damaged (the game's store holds a few KB).
    static constexpr std::size_t kReadLimit = 4u << 20;
    /// Added to the file's path for the generation before the last write.
    static constexpr const char* kPreviousSuffix = ".bak";

    /// The process-wide store in FileUtils' writable directory, loaded on first use; a fresh start
    /// (dropProcessStores) drops it.
    static KeyValueStore& getInstance();
    /// Drops the process-wide store; the next getInstance() loads it afresh.
    static void destroyInstance();

    /// A store kept in `filePath`, loaded at once (a missing file is an empty store).
    explicit KeyValueStore(std::string filePath);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The text under `key`; `defaultValue` (by default "") when the key is absent.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;
    void setStringForKey(const std::string& key, const std::string& value);

    /// The integer under `key`; `defaultValue` (by default 0) when absent, 0 when the entry is not a
    /// decimal integer that fits.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    void setIntegerForKey(const std::string& key, int value);

    bool hasKey(const std::string& key) const { return m_entries.count(key) != 0; }
    void deleteValueForKey(const std::string& key);
    const Entries& entries() const { return m_entries; }

    /// Writes changes not yet on disk (outside a SaveWriter::Deferral also those deferred before); true
    /// when the file holds, or inside a Deferral will hold, every entry.
    bool flush();
    /// False once a write has failed and not yet been retried successfully.
    bool isSaved() const { return !m_dirty; }

    /// Holds the writes of many changes until it ends, then writes them out once.
    class Batch final {
    public:
        explicit Batch(KeyValueStore& store) : m_store(store) { ++m_store.m_batchDepth; }
        ~Batch() {
            if (--m_store.m_batchDepth == 0) m_store.flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& m_store;
    };

    const std::string& getFilePath() const { return m_filePath; }
    /// The generation before the last write: getFilePath() + kPreviousSuffix.
    std::string getPreviousPath() const { return m_filePath + kPreviousSuffix; }

    /// What loading found. Damaged: the file could not be read as a store (set aside where
    /// getSetAsidePath() says, "" when it could not be moved). Restored: a damaged or missing file
    /// gave way to the whole generation before it. Lost: damaged, and no generation before was whole.
    bool wasDamaged() const { return m_damaged; }
    bool wasRestored() const { return m_restored; }
    bool wasLost() const { return m_damaged && !m_restored; }
    /// Where a damaged file found at loading was moved; "" when the file was sound or absent.
    const std::string& getSetAsidePath() const { return m_setAsidePath; }
    /// What stood in the file's place when it was not a regular file ("a FIFO", ...); "" otherwise.
    const std::string& getRefusedKind() const { return m_refusedKind; }

    /// The file's text for a set of entries, and the entries of a file's text (nothing when the text
    /// is damaged in any way).
    static std::string encode(const Entries& entries);
    static std::optional<Entries> decode(std::string_view text);

private:
    friend class Singleton<KeyValueStore>;
    // The process-wide store's file in FileUtils' writable directory.
    KeyValueStore();
    void load();
    // Entries of the generation before the newest, when it is whole; a damaged one is set aside.
    std::optional<Entries> loadPrevious();
    void changed();

    std::string m_filePath;
    std::string m_setAsidePath;
    std::string m_refusedKind;
    bool m_damaged = false;
    bool m_restored = false;
    Entries m_entries;
    bool m_dirty = false;
    std::size_t m_batchDepth = 0;
};

} // namespace engine
