#pragma once
// StorageNotices: what the saved data has to tell the player (a damaged file set aside at start, a
// save that failed), for whichever front end shows it: the stores post here, and the front end that
// runs (the desktop window, the web page) listens, so neither the stores nor the stores' callers
// know how it is shown. Notices posted while nobody listens wait for the first listener. A save that
// keeps failing is said once, until a save of that file has succeeded again. Main thread only; the
// process-wide instance is dropped by a fresh start (engine::dropProcessStores).

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace storage {

struct StorageNotice {
    enum class Kind {
        DamagedFile, // a file read at start was damaged and set aside
        SaveFailed,  // a save failed; the writer's own report names the file and the reason
    };
    std::string title;
    std::string text;
    Kind kind = Kind::DamagedFile;
    bool operator==(const StorageNotice&) const = default;
};

class StorageNotices final {
public:
    using Listener = std::function<void(const StorageNotice&)>;

    static constexpr const char* kSaveFailedTitle = "Not saved";
    static constexpr const char* kRefusedTitle = "Saved data refused";

    /// The process-wide channel, created on first use.
    static StorageNotices& getInstance();

    /// Hands `notice` to the listener, or keeps it for the next one.
    void post(StorageNotice notice);
    /// The listener from now on (empty: none); notices kept meanwhile reach it at once, in order.
    void setListener(Listener listener);
    /// Notices kept for want of a listener.
    const std::vector<StorageNotice>& getWaiting() const { return m_waiting; }

    /// A save of `path` failed for `reason`, as the writer reports it (once until that file is saved
    /// again). Posts one notice until a save has gone through again: a second file failing meanwhile
    /// adds no second notice.
    void saveFailed(const std::string& path, const std::string& reason);

    /// A data file's place at `path` holds `kind` ("a FIFO", ...), which the game neither reads nor
    /// replaces: posts one notice (as a damaged file's), and the writer's failures to save there for
    /// that reason are not said again.
    void refusedFile(const std::string& what, const std::string& path, const std::string& kind);

    /// The text of the notice for a damaged file moved to `setAsidePath` (empty: it could not be moved),
    /// naming what it held (`what`, e.g. "The saved game") and what took its place.
    static std::string damagedFileText(const std::string& what, const std::string& setAsidePath,
                                       const std::string& replacement);

private:
    Listener m_listener;
    std::vector<StorageNotice> m_waiting;
    std::set<std::string> m_failing; // files said to fail since the last notice of a failed save
};

} // namespace storage
