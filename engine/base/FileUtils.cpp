#include "engine/base/FileUtils.h"

#include "engine/base/Singleton.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

std::string withTrailingSeparator(std::string path) {
    if (path.empty() || path.back() != '/') path.push_back('/');
    return path;
}

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return {};
}

// True when `path` (both already normal) lies at or below `base`.
bool isInside(const fs::path& path, const fs::path& base) {
    if (base.empty()) return false;
    const fs::path relative = path.lexically_relative(base);
    if (relative.empty()) return false;
    const auto first = relative.begin();
    return first == relative.end() || *first != "..";
}

// A folder as an absolute, normal path without a trailing separator, so that returned paths are
// absolute and can be looked up again.
fs::path normalFolder(const std::string& folder) {
    std::error_code error;
    fs::path path = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), error).lexically_normal();
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    return path;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// What a file mode other than a regular file's stands for.
std::string kindOfMode(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// The kinds a refusal can name, in the order of their error values (from 1).
constexpr const char* kNonRegularKinds[] = {"a directory", "a FIFO",   "a symbolic link",
                                            "a device",    "a socket", "not a file"};

class NotRegularCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "qbp-not-regular"; }
    std::string message(int value) const override {
        const int count = static_cast<int>(std::size(kNonRegularKinds));
        const char* kind = value >= 1 && value <= count ? kNonRegularKinds[value - 1] : "not a file";
        return std::string("it is ") + kind + ", not a regular file";
    }
};

const NotRegularCategory& notRegularCategory() {
    static const NotRegularCategory category;
    return category;
}

// Reads from `fd` until its end or one byte past `limit`.
bool readAll(int fd, std::string& content, std::size_t limit) {
    char buffer[65536];
    while (content.size() <= limit) {
        const std::size_t want = std::min(sizeof buffer, limit + 1 - content.size());
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

bool syncDirectoryOf(const fs::path& file) {
    fs::path directory = file.parent_path();
    if (directory.empty()) directory = ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

FileUtils& FileUtils::getInstance() {
    // Its paths are what a session sets up before a fresh start, so they stay.
    return *Singleton<FileUtils, FreshStart::Keep>::getInstance();
}

void FileUtils::setApplicationName(std::string name) {
    m_applicationName = std::move(name);
    m_writablePath.clear();
}

void FileUtils::setWritablePath(std::string directory) {
    m_writablePathOverride = std::move(directory);
    m_writablePath.clear();
}

std::string FileUtils::defaultWritablePath(const char* xdgDataHome, const char* home, std::string_view app) {
    std::string base;
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        base = xdgDataHome;
    } else if (home != nullptr && home[0] != '\0') {
        base = withTrailingSeparator(home) + ".local/share";
    } else {
        return {};
    }
    return withTrailingSeparator(withTrailingSeparator(std::move(base)) + std::string(app));
}

std::string FileUtils::getWritablePath() {
    if (!m_writablePath.empty()) return m_writablePath;
    std::string path;
    if (!m_writablePathOverride.empty()) {
        path = withTrailingSeparator(m_writablePathOverride);
    } else {
        const std::string home = homeDirectory();
        path = defaultWritablePath(std::getenv("XDG_DATA_HOME"), home.c_str(), m_applicationName);
        if (path.empty()) path = withTrailingSeparator("./" + m_applicationName);
    }
    std::error_code error;
    fs::create_directories(path, error);
    // Cache only a directory that exists, so that a later call retries a failed creation.
    if (fs::is_directory(path, error)) m_writablePath = path;
    return path;
}

bool FileUtils::isFileExist(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

bool FileUtils::removeFile(const std::string& path) {
    return !path.empty() && ::unlink(path.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) {
    return !from.empty() && !to.empty() && std::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::string> FileUtils::readWholeFile(const std::string& path, std::size_t limit) {
    if (path.empty()) return std::nullopt;
    // Without blocking: a FIFO or a device put in a file's place is not waited on; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    std::string content;
    // Read at most one byte past the bound, so that a huge file costs no more than the bound (the size
    // on disk may change between a look and the read).
    const bool read = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && readAll(fd, content, limit);
    ::close(fd);
    if (!read || content.size() > limit) return std::nullopt;
    return content;
}

FileUtils::DataFile FileUtils::readDataFile(const std::string& path, std::size_t limit) {
    DataFile file;
    struct stat status {};
    if (path.empty() || ::lstat(path.c_str(), &status) != 0) {
        if (!path.empty() && errno != ENOENT && errno != ENOTDIR) {
            file.state = DataFile::State::Unreadable;
            file.error = std::error_code(errno, std::generic_category());
        }
        return file;
    }
    const auto notRegular = [&](mode_t mode) {
        file.state = DataFile::State::NotRegular;
        file.kind = kindOfMode(mode);
        return file;
    };
    if (!S_ISREG(status.st_mode)) return notRegular(status.st_mode);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        file.state = DataFile::State::Unreadable;
        file.error = std::error_code(errno, std::generic_category());
        return file;
    }
    // Swapped between the look and the open: what was opened counts.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return notRegular(status.st_mode);
    }
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        ::close(fd);
        file.state = DataFile::State::TooLarge;
        return file;
    }
    const bool read = readAll(fd, file.contents, limit);
    const int number = errno;
    ::close(fd);
    if (!read) {
        file.state = DataFile::State::Unreadable;
        file.error = std::error_code(number, std::generic_category());
        file.contents.clear();
    } else if (file.contents.size() > limit) {
        file.state = DataFile::State::TooLarge;
        file.contents.clear();
    } else {
        file.state = DataFile::State::Read;
    }
    return file;
}

std::string FileUtils::nonRegularKind(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return {};
    return kindOfMode(status.st_mode);
}

std::error_code FileUtils::notRegularFileError(const std::string& kind) {
    const auto found = std::find(std::begin(kNonRegularKinds), std::end(kNonRegularKinds), kind);
    const int count = static_cast<int>(std::size(kNonRegularKinds));
    const int value = found == std::end(kNonRegularKinds)
                          ? count
                          : static_cast<int>(found - std::begin(kNonRegularKinds)) + 1;
    return {value, notRegularCategory()};
}

std::optional<std::string> FileUtils::notRegularKindOf(const std::error_code& error) {
    if (error.category() != notRegularCategory()) return std::nullopt;
    const int count = static_cast<int>(std::size(kNonRegularKinds));
    return std::string(error.value() >= 1 && error.value() <= count ? kNonRegularKinds[error.value() - 1]
                                                                    : "not a file");
}

bool FileUtils::isFileLargerThan(const std::string& path, std::size_t limit) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    const auto size = fs::file_size(path, error);
    return !error && size > limit;
}

namespace {

// The atomic replace of writeFileAtomically, keeping the contents before in `previousPath` when given.
bool replaceAtomically(const std::string& path, const std::string& previousPath, std::string_view data,
                       const FileUtils::WriteInterruption& interruption, std::error_code* error) {
    using WriteStage = FileUtils::WriteStage;
    const auto fail = [error](std::error_code reason) {
        if (error != nullptr) *error = reason;
        return false;
    };
    const auto failWith = [&](int number) { return fail(std::error_code(number, std::generic_category())); };
    if (path.empty()) return failWith(EINVAL);
    // Only a file of ours is replaced: a FIFO, a device, a directory or a link stays as it is.
    if (const std::string kind = FileUtils::nonRegularKind(path); !kind.empty())
        return fail(FileUtils::notRegularFileError(kind));
    const auto stopsAt = [&](WriteStage stage) { return interruption && interruption(stage); };

    std::string temporary = path;
    temporary += kTemporaryMark;
    temporary += "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return failWith(errno);
    // A stop leaves the temporary file behind, as a crash would; a failure removes it.
    const auto stop = [&] {
        ::close(fd);
        return false;
    };
    const auto abandon = [&] {
        const int number = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return failWith(number);
    };
    if (stopsAt(WriteStage::TemporaryCreated)) return stop();
    if (!writeAll(fd, data)) return abandon();
    if (stopsAt(WriteStage::DataWritten)) return stop();
    if (::fsync(fd) != 0) return abandon();
    if (stopsAt(WriteStage::DataSynced)) return stop();
    if (::close(fd) != 0) {
        const int number = errno;
        ::unlink(temporary.c_str());
        return failWith(number);
    }
    // The generation before goes aside only when it is a regular file, and never over anything else;
    // a step that fails leaves the old copy there, older by one save. A second name for the file
    // (a hard link) keeps `path` in place meanwhile; where the file system has no links, the file
    // itself moves, and a crash before the next rename leaves only the copy before.
    struct stat status {};
    if (!previousPath.empty() && ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        FileUtils::nonRegularKind(previousPath).empty()) {
        const std::string linked = previousPath + std::string(kTemporaryMark) + "linked";
        ::unlink(linked.c_str());
        bool kept = false;
        if (::link(path.c_str(), linked.c_str()) == 0) {
            kept = std::rename(linked.c_str(), previousPath.c_str()) == 0;
            if (!kept) ::unlink(linked.c_str());
        } else {
            kept = std::rename(path.c_str(), previousPath.c_str()) == 0;
        }
        if (kept && stopsAt(WriteStage::PreviousKept)) return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int number = errno;
        ::unlink(temporary.c_str());
        return failWith(number);
    }
    if (stopsAt(WriteStage::Renamed)) return true;
    // The new contents are in place; a directory that cannot be synced (some file systems refuse)
    // does not undo that.
    syncDirectoryOf(path);
    return true;
}

} // namespace

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view data,
                                    const WriteInterruption& interruption, std::error_code* error) {
    return replaceAtomically(path, {}, data, interruption, error);
}

bool FileUtils::writeFileKeepingPrevious(const std::string& path, const std::string& previousPath,
                                         std::string_view data, std::error_code* error,
                                         const WriteInterruption& interruption) {
    return replaceAtomically(path, previousPath, data, interruption, error);
}

namespace {

// Whether `name` is a temporary of an atomic write: a file name, the mark and mkostemp's six characters.
bool isTemporaryName(std::string_view name) {
    const std::size_t tail = kTemporaryMark.size() + 6;
    return name.size() > tail && name.substr(name.size() - tail, kTemporaryMark.size()) == kTemporaryMark;
}

// Removes the temporaries in `directory` whose names start with `prefix` (empty: every one).
void removeTemporaries(const fs::path& directory, const std::string& prefix) {
    std::error_code error;
    std::vector<fs::path> found;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (!isTemporaryName(entry)) continue;
        if (!prefix.empty() &&
            (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0))
            continue;
        std::error_code ignored;
        if (it->is_regular_file(ignored)) found.push_back(it->path());
    }
    for (const fs::path& path : found) {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
}

} // namespace

void FileUtils::removeLeftoverTemporaries(const std::string& path) {
    const fs::path file(path);
    fs::path directory = file.parent_path();
    if (directory.empty()) directory = ".";
    // Only this file's own temporaries: its name, the mark and mkostemp's six characters.
    removeTemporaries(directory, file.filename().string() + std::string(kTemporaryMark));
}

void FileUtils::removeLeftoverTemporariesIn(const std::string& directory) {
    removeTemporaries(directory.empty() ? fs::path(".") : fs::path(directory), {});
}

void FileUtils::setResourceRoot(std::string root) {
    m_resourceRoot = std::move(root);
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    m_searchPaths = std::move(paths);
}

void FileUtils::addSearchPath(std::string path) {
    m_searchPaths.push_back(std::move(path));
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return {};
    const fs::path root = normalFolder(m_resourceRoot);
    const fs::path wanted = fs::path(name).lexically_normal();

    if (wanted.is_absolute()) {
        bool allowed = isInside(wanted, root) || isInside(wanted, normalFolder(getWritablePath()));
        for (const std::string& search : m_searchPaths) {
            if (fs::path(search).is_absolute()) allowed = allowed || isInside(wanted, normalFolder(search));
        }
        return allowed && isFileExist(wanted.string()) ? wanted.string() : std::string();
    }

    // After normalising, any remaining ".." can only stand at the front: the name climbs out.
    if (wanted.empty() || *wanted.begin() == ".." || wanted == ".") return {};

    std::vector<fs::path> folders;
    folders.reserve(m_searchPaths.size() + 1);
    for (const std::string& search : m_searchPaths) {
        folders.push_back(fs::path(search).is_absolute() ? normalFolder(search)
                                                         : (root / search).lexically_normal());
    }
    folders.push_back(root);
    for (const fs::path& folder : folders) {
        const fs::path candidate = (folder / wanted).lexically_normal();
        if (isFileExist(candidate.string())) return candidate.string();
    }
    return {};
}

} // namespace engine
