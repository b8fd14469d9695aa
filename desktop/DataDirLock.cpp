#include "desktop/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace desktop {

DataDirLock::DataDirLock(const std::filesystem::path& dataDir) {
    std::error_code ignored; // a directory that cannot be made fails to open below, with the reason
    std::filesystem::create_directories(dataDir, ignored);
    // Close-on-exec: a program this one starts must not keep the directory locked after it ends. Read
    // access is all an flock needs, so a read-only directory is locked too.
    m_fd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        // Missing, or something else in its place: no copy can keep saves there.
        m_state = errno == ENOENT || errno == ENOTDIR ? State::NoDirectory : State::Unavailable;
        m_error = std::strerror(errno);
        return;
    }
    int result;
    do {
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        m_state = State::Held;
        return;
    }
    m_state = errno == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
    if (m_state == State::Unavailable) m_error = std::strerror(errno);
    ::close(m_fd);
    m_fd = -1;
}

DataDirLock::~DataDirLock() {
    if (m_fd >= 0) ::close(m_fd); // closing the last descriptor drops the lock
}

} // namespace desktop
