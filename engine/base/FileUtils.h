#pragma once
// FileUtils: the engine's file services. It knows two places: the writable directory, where the game
// keeps its own files, and the resource root with its ordered search paths, where read-only game data
// lives. It also offers whole-file reads and an atomic whole-file write. It owns only path strings.
// The game's own data files are read and replaced only where they are regular files: a FIFO, a
// device, a directory or a symbolic link in their place is refused and left as it is.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

class FileUtils final {
public:
    /// The process-wide instance, created on first use.
    static FileUtils& getInstance();

    FileUtils() = default;

    // ---- writable directory ----------------------------------------------------------------------

    /// Folder name below the user's data directory; "quill-block-puzzle" unless changed.
    void setApplicationName(std::string name);
    /// A directory chosen by the caller (a command-line option, a test); it wins over the default.
    /// An empty text returns to the default.
    void setWritablePath(std::string directory);
    /// The writable directory, ending with '/'. It is created (with its parents) when missing.
    std::string getWritablePath();

    /// The default writable directory for the given environment: $XDG_DATA_HOME/<app>/ when that
    /// variable holds an absolute path, else <home>/.local/share/<app>/. Empty when neither is known.
    static std::string defaultWritablePath(const char* xdgDataHome, const char* home, std::string_view app);

    // ---- plain file services ---------------------------------------------------------------------

    /// Whether a regular file exists at `path`.
    static bool isFileExist(const std::string& path);
    /// Removes the file at `path`; true when it is gone afterwards because of this call.
    static bool removeFile(const std::string& path);
    /// Renames `from` to `to`, replacing `to`; true on success.
    static bool renameFile(const std::string& from, const std::string& to);

    /// Files read whole are refused above this size unless the caller gives its own bound.
    static constexpr std::size_t kDefaultReadLimit = 64u << 20;
    /// The whole content of a file, byte for byte; nothing when it cannot be read or holds more than
    /// `limit` bytes (so that no file costs more memory than its reader expects).
    static std::optional<std::string> readWholeFile(const std::string& path,
                                                    std::size_t limit = kDefaultReadLimit);
    /// Whether the file at `path` exists and holds more than `limit` bytes.
    static bool isFileLargerThan(const std::string& path, std::size_t limit);

    /// What a read of one of the game's own data files found at its path.
    struct DataFile {
        enum class State {
            Missing,    // nothing at the path
            Read,       // a regular file, read whole into `contents`
            TooLarge,   // a regular file of more than the reader's bound; not read
            NotRegular, // something else (see `kind`), neither read nor to be replaced
            Unreadable, // a regular file that could not be read (`error`)
        };
        State state = State::Missing;
        std::string contents;
        std::string kind; // NotRegular: "a directory", "a FIFO", "a symbolic link", "a device", ...
        std::error_code error;
    };
    /// Reads a data file of the writable directory without following a symbolic link and without
    /// blocking on a FIFO or a device: only a regular file at `path` itself is read.
    static DataFile readDataFile(const std::string& path, std::size_t limit);
    /// What stands at `path` when it is there and is not a regular file ("a FIFO", ...); "" for a
    /// regular file or nothing. A symbolic link counts as a link, whatever it points to.
    static std::string nonRegularKind(const std::string& path);
    /// The error of a write refused because `kind` stands where a file of the game's belongs; its
    /// message reads "it is <kind>, not a regular file".
    static std::error_code notRegularFileError(const std::string& kind);
    /// Whether `error` is such a refusal, and the kind it names.
    static std::optional<std::string> notRegularKindOf(const std::error_code& error);

    /// The moments of an atomic write, in order, at which a test may stop it as a crash would.
    enum class WriteStage { TemporaryCreated, DataWritten, DataSynced, PreviousKept, Renamed };
    /// Answers true to stop the write at that moment, leaving everything as it is on disk.
    using WriteInterruption = std::function<bool(WriteStage)>;

    /// Replaces the file at `path` with `data` so that the old or the new contents survive a crash
    /// whole: a temporary file in the same directory is written, flushed and synced, renamed over
    /// `path`, and the directory is synced. False when any step fails; `path` is then unchanged, no
    /// temporary file is left, and `error` (when given) holds the reason. Something at `path` that is
    /// not a regular file is never replaced (notRegularFileError).
    static bool writeFileAtomically(const std::string& path, std::string_view data,
                                    const WriteInterruption& interruption = {},
                                    std::error_code* error = nullptr);
    /// As writeFileAtomically, and the file's contents before the write, when it is a regular file,
    /// move to `previousPath` just before the new contents take its place: the generation before
    /// stays beside it. `path` holds the old or the new contents at every moment, except on a file
    /// system without hard links, where a crash between the two renames leaves only `previousPath`.
    static bool writeFileKeepingPrevious(const std::string& path, const std::string& previousPath,
                                         std::string_view data, std::error_code* error = nullptr,
                                         const WriteInterruption& interruption = {});

    /// Removes temporary files that an interrupted atomic write of `path` left behind.
    static void removeLeftoverTemporaries(const std::string& path);
    /// Removes the temporaries of every interrupted atomic write in `directory`.
    static void removeLeftoverTemporariesIn(const std::string& directory);

    // ---- resources -------------------------------------------------------------------------------

    /// The folder that holds the game's read-only data.
    void setResourceRoot(std::string root);
    const std::string& getResourceRoot() const { return m_resourceRoot; }

    /// Folders tried before the resource root itself, in order. A relative entry is taken below the
    /// resource root, an absolute one as it stands.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(std::string path);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    /// The first existing file for a resource name, as an absolute path: each search path in order,
    /// then the resource root (a relative root is taken from the working directory). "" when none exists. A
    /// relative name may not climb out of the folder it is looked up in (".." segments that escape are
    /// refused); an absolute name is accepted only when it already lies inside the resource root, an absolute
    /// search path or the writable directory.
    std::string fullPathForFilename(const std::string& name);

private:
    std::string m_applicationName = "quill-block-puzzle";
    std::string m_writablePathOverride;
    std::string m_writablePath; // cached, once created
    std::string m_resourceRoot;
    std::vector<std::string> m_searchPaths;
};

} // namespace engine
