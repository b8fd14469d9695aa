#pragma once
// DataDirLock: one program at a time on a data directory. Two copies on the same directory would
// each write what they hold in memory over the other's saves, so the second one is to stop before it
// reads or writes anything there. The lock is an flock on the data directory itself: unlike a lock
// file, nothing inside the directory can be deleted or replaced to let a second copy in while the
// first runs. The system drops it when the program ends, however it ends, so a crash leaves no stale
// lock behind. It owns the directory's descriptor while it lives.

#include <filesystem>
#include <string>

namespace desktop {

class DataDirLock final {
public:
    enum class State {
        Held,        // this program has the directory to itself until the lock goes
        HeldByOther, // another program holds it: this one must not touch the saves
        Unavailable, // the directory is there but could not be locked: it must not be touched either
        NoDirectory, // there is no directory and none could be made: nothing there to share
    };

    // Makes `dataDir` when it is missing, then takes its lock without waiting.
    explicit DataDirLock(const std::filesystem::path& dataDir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    State getState() const { return m_state; }
    // Why the lock is not held (Unavailable, NoDirectory), for a message.
    const std::string& getError() const { return m_error; }

private:
    int m_fd = -1;
    State m_state = State::Unavailable;
    std::string m_error;
};

} // namespace desktop
