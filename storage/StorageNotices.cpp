#include "storage/StorageNotices.h"

#include "engine/base/FileUtils.h"
#include "engine/base/SaveWriter.h"
#include "engine/base/Singleton.h"

#include <filesystem>
#include <utility>

namespace storage {

StorageNotices& StorageNotices::getInstance() {
    return *engine::Singleton<StorageNotices>::getInstance();
}

void StorageNotices::post(StorageNotice notice) {
    if (m_listener)
        m_listener(notice);
    else
        m_waiting.push_back(std::move(notice));
}

void StorageNotices::setListener(Listener listener) {
    m_listener = std::move(listener);
    if (!m_listener) return;
    std::vector<StorageNotice> waiting;
    waiting.swap(m_waiting);
    for (const StorageNotice& notice : waiting)
        m_listener(notice);
}

void StorageNotices::saveFailed(const std::string& path, const std::string& reason) {
    // Files saved since they were said to fail are over; the writer says a file again only after a
    // save of it went through (or for another reason), so a file said before starts afresh too.
    const engine::SaveWriter& writer = engine::SaveWriter::getInstance();
    std::erase_if(m_failing, [&](const std::string& failing) { return !writer.isFailing(failing); });
    if (!m_failing.empty() && m_failing.count(path) == 0) {
        m_failing.insert(path); // said already: the saves have not gone through since
        return;
    }
    m_failing = {path};
    post({kSaveFailedTitle, "The game could not be saved (" + reason + "). It tries again at the next move.",
          StorageNotice::Kind::SaveFailed});
}

void StorageNotices::refusedFile(const std::string& what, const std::string& path, const std::string& kind) {
    engine::SaveWriter::getInstance().noteFailureSaid(path,
                                                      engine::FileUtils::notRegularFileError(kind).message());
    post({kRefusedTitle,
          what + " is not read: " + path + " is " + kind +
              ", not a regular file. The game leaves it as it is and saves nothing there until it is moved "
              "away.",
          StorageNotice::Kind::DamagedFile});
}

std::string StorageNotices::damagedFileText(const std::string& what, const std::string& setAsidePath,
                                            const std::string& replacement) {
    if (setAsidePath.empty()) return what + " could not be read, nor be set aside; " + replacement + ".";
    const std::string name = std::filesystem::path(setAsidePath).filename().string();
    return what + " could not be read; it was set aside as " + name + " and " + replacement + ".";
}

} // namespace storage
