#include "desktop/DataDirLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace desktop {

DataDirLock::DataDirLock(const std::filesystem::path& dataDir) {
    const std::string path = (dataDir / kFileName).string();
    // Close-on-exec: a program this one starts must not keep the directory locked after it ends.
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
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
