#pragma once
// DataDirLock: one program at a time on a data directory. Two copies on the same directory would
// each write what they hold in memory over the other's saves, so the second one is to stop before it
// reads or writes anything there. The lock is an flock on a file in the directory: the system drops
// it when the program ends, however it ends, so a crash leaves no stale lock behind.

#include <filesystem>
#include <string>

namespace desktop {

class DataDirLock final {
public:
    static constexpr const char* kFileName = "quill-block-puzzle.lock";

    enum class State {
        Held,       // this program has the directory to itself until the lock goes
        HeldByOther, // another program holds it: this one must not touch the saves
        Unavailable, // no lock file could be made (a read-only directory); nothing to share it with
    };

    // Takes the lock of `dataDir` without waiting.
    explicit DataDirLock(const std::filesystem::path& dataDir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    State getState() const { return m_state; }
    // Why the lock is not held (Unavailable), for a message.
    const std::string& getError() const { return m_error; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
    std::string m_error;
};

} // namespace desktop
