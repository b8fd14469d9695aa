#include "engine/base/SaveWriter.h"

#include "engine/base/Checksum.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Singleton.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace engine {

// Journal layout:
//   qbp-journal 1\n
//   <name>\n<size>\n<size bytes>\n      (once per file, names in order, plain names of one directory)
//   end <count> <hash>\n                 (file count; FNV-1a 64 of every byte before this line)

namespace fs = std::filesystem;

namespace {

// A build without threads (a web page without shared memory) writes each batch on the main thread
// when it is handed over.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kWriterThread = false;
#else
constexpr bool kWriterThread = true;
#endif

constexpr std::string_view kJournalHeader = "qbp-journal 1\n";
constexpr std::string_view kJournalEnd = "end ";
constexpr char kHex[] = "0123456789abcdef";

// A name the journal may carry: one plain file name, never a path.
bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\n') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Takes the text up to the next '\n' from `rest`; nothing when there is none.
std::optional<std::string_view> takeLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return line;
}

std::string reasonOf(const std::error_code& error) {
    return error ? error.message() : std::string("unknown error");
}

} // namespace

// --- the process-wide instance --------------------------------------------------------------------

// Never destroyed at exit: saves handed over from destructors still reach disk. A fresh start keeps
// it, since dropping it must write what is pending first: the session does that itself, before it
// repairs the files (see destroyInstance).
using WriterSingleton = Singleton<SaveWriter, FreshStart::Keep>;

SaveWriter& SaveWriter::getInstance() {
    return *WriterSingleton::getInstance();
}

void SaveWriter::destroyInstance() {
    if (!WriterSingleton::hasInstance()) return;
    getInstance().flush();
    WriterSingleton::destroyInstance();
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

SaveWriter::Deferral::Deferral(SaveWriter& writer) : m_writer(writer) {
    ++m_writer.m_deferralDepth;
}

SaveWriter::Deferral::~Deferral() {
    --m_writer.m_deferralDepth;
}

// --- main thread ----------------------------------------------------------------------------------

bool SaveWriter::writeFile(const std::string& path, std::string contents) {
    m_deferred[path] = std::move(contents);
    if (m_deferralDepth > 0) return true;
    flush();
    std::lock_guard lock(m_mutex);
    return m_failedReasons.count(path) == 0;
}

void SaveWriter::tick(double now) {
    report();
    if (m_deferralDepth > 0) return;
    if (secondsToNextHandOver(now) != 0.0) return;
    m_lastHandOver = now;
    handOver(std::move(m_deferred));
    m_deferred.clear();
}

double SaveWriter::secondsToNextHandOver(double now) const {
    bool retryWaits = false;
    {
        std::lock_guard lock(m_mutex);
        retryWaits = !m_retry.empty();
    }
    if (m_deferred.empty() && !retryWaits) return -1.0;
    // A frame clock that went back (a new Director) makes the next hand-over due at once.
    if (now < m_lastHandOver) return 0.0;
    // Failed saves alone are tried again once a second, not in every frame of a full disk.
    const double interval =
        m_deferred.empty() ? std::max(m_minimumInterval, kRetryInterval) : m_minimumInterval;
    return std::max(0.0, m_lastHandOver + interval - now);
}

bool SaveWriter::flush() {
    handOver(std::move(m_deferred));
    m_deferred.clear();
    waitUntilWritten();
    report();
    return !lastSaveFailed();
}

void SaveWriter::waitUntilWritten() {
    std::unique_lock lock(m_mutex);
    m_written.wait(lock, [this] { return m_pending.empty() && !m_busy; });
}

bool SaveWriter::lastSaveFailed() const {
    std::lock_guard lock(m_mutex);
    return !m_failedReasons.empty();
}

bool SaveWriter::isFailing(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    return m_failedReasons.count(path) != 0;
}

std::size_t SaveWriter::getBatchesWritten() const {
    std::lock_guard lock(m_mutex);
    return m_batchesWritten;
}

void SaveWriter::keepPreviousGeneration(const std::string& path, std::string previousPath) {
    std::lock_guard lock(m_mutex);
    m_previousPaths[path] = std::move(previousPath);
}

void SaveWriter::handOver(Files batch) {
    std::unique_lock lock(m_mutex);
    // Files that failed go again, under any newer contents.
    for (auto& [path, contents] : m_retry)
        batch.try_emplace(path, std::move(contents));
    m_retry.clear();
    if (batch.empty()) return;
    for (auto& [path, contents] : batch)
        m_pending[path] = std::move(contents);
    if (!kWriterThread) {
        writePending(lock);
        return;
    }
    ensureThread();
    lock.unlock();
    m_wake.notify_one();
}

void SaveWriter::ensureThread() {
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
}

void SaveWriter::report() {
    std::vector<Failure> failures;
    {
        std::lock_guard lock(m_mutex);
        failures.swap(m_outcomes);
    }
    for (const Failure& failure : failures) {
        if (failure.reason.empty()) {
            // Saved: a later failure of this file is said again.
            m_reportedReasons.erase(failure.path);
            continue;
        }
        auto [it, inserted] = m_reportedReasons.try_emplace(failure.path, failure.reason);
        if (!inserted) {
            if (it->second == failure.reason) continue; // said already
            it->second = failure.reason;
        }
        if (m_reporter) m_reporter(failure.path, failure.reason);
    }
}

// --- writer thread --------------------------------------------------------------------------------

void SaveWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_pending.empty(); });
        if (m_pending.empty()) return; // stopping, and nothing left to write
        writePending(lock);
    }
}

void SaveWriter::writePending(std::unique_lock<std::mutex>& lock) {
    Files batch;
    batch.swap(m_pending);
    m_busy = true;
    const std::map<std::string, std::string> previous = m_previousPaths;
    lock.unlock();
    std::vector<Failure> failures = writeBatch(batch, previous);
    lock.lock();
    m_busy = false;
    ++m_batchesWritten;
    for (const auto& [path, contents] : batch)
        m_failedReasons.erase(path);
    for (const Failure& failure : failures)
        m_failedReasons[failure.path] = failure.reason;
    for (const auto& [path, contents] : batch) {
        const auto failed = m_failedReasons.find(path);
        m_outcomes.push_back({path, failed == m_failedReasons.end() ? std::string() : failed->second});
    }
    if (!failures.empty()) {
        // The whole batch goes again, so that its files stay one transaction: with a batch that
        // was handed over meanwhile (under its newer contents), else with the next hand-over.
        // A file of the failed batch never goes alone, so a failure is not said again merely
        // because a smaller write of that file went through in between.
        Files& again = m_pending.empty() ? m_retry : m_pending;
        for (auto& [path, contents] : batch)
            again.try_emplace(path, std::move(contents));
    }
    m_written.notify_all();
}

namespace {

// The files of a readable journal in `directory`, by path; nothing when there is none or it is not
// whole (`damaged` then says which).
std::optional<SaveWriter::Files> journalFiles(const fs::path& directory, bool& damaged) {
    damaged = false;
    const FileUtils::DataFile file = FileUtils::readDataFile((directory / SaveWriter::kJournalName).string(),
                                                             SaveWriter::kJournalReadLimit);
    using State = FileUtils::DataFile::State;
    // Something else in the journal's place is no journal; a write of one there fails and says so.
    if (file.state == State::Missing || file.state == State::NotRegular) return std::nullopt;
    std::optional<SaveWriter::Files> byName =
        file.state == State::Read ? SaveWriter::decodeJournal(file.contents) : std::nullopt;
    if (!byName) {
        damaged = true;
        return std::nullopt;
    }
    SaveWriter::Files byPath;
    for (auto& [name, contents] : *byName)
        byPath.emplace((directory / name).string(), std::move(contents));
    return byPath;
}

} // namespace

std::vector<SaveWriter::Failure> SaveWriter::writeBatch(Files& batch,
                                                        const std::map<std::string, std::string>& previous) {
    std::vector<Failure> failures;
    const auto writeOne = [&](const std::string& path, const std::string& contents) {
        std::error_code error;
        const auto kept = previous.find(path);
        const bool written = kept == previous.end()
                                 ? FileUtils::writeFileAtomically(path, contents, {}, &error)
                                 : FileUtils::writeFileKeepingPrevious(path, kept->second, contents, &error);
        if (!written) failures.push_back({path, reasonOf(error)});
        return written;
    };

    std::map<fs::path, std::vector<std::string>> byDirectory;
    for (const auto& [path, contents] : batch)
        byDirectory[fs::path(path).parent_path()].push_back(path);

    for (auto& [directory, paths] : byDirectory) {
        const fs::path folder = directory.empty() ? fs::path(".") : directory;
        const std::string journal = (folder / kJournalName).string();
        // A journal left here holds the newest contents of its files that are not in this batch: they
        // go along, so that the journal never comes back over what this batch writes.
        bool damaged = false;
        if (std::optional<Files> left = journalFiles(folder, damaged)) {
            for (auto& [path, contents] : *left) {
                if (batch.try_emplace(path, std::move(contents)).second) paths.push_back(path);
            }
        } else if (damaged && !FileUtils::removeFile(journal) && FileUtils::isFileExist(journal)) {
            // A damaged journal was never committed; while it cannot go, nothing newer is written here.
            for (const std::string& path : paths)
                failures.push_back({path, "the damaged journal " + journal + " cannot be removed"});
            continue;
        }

        Files byName;
        bool journalled = paths.size() > 1;
        for (const std::string& path : paths) {
            const std::string name = fs::path(path).filename().string();
            journalled = journalled && isPlainName(name) && fs::path(path).parent_path() == directory;
            byName.emplace(name, batch[path]);
        }
        if (!journalled) {
            for (const std::string& path : paths)
                writeOne(path, batch[path]);
            continue;
        }
        // Several files: the journal first, so that a crash among them is repaired.
        std::error_code error;
        if (!FileUtils::writeFileAtomically(journal, encodeJournal(byName), {}, &error)) {
            // Nothing was replaced: every file keeps its old contents. A journal's place taken by
            // something else is named, since the files themselves are fine.
            const std::optional<std::string> kind = FileUtils::notRegularKindOf(error);
            const std::string reason =
                kind ? "its journal " + journal + " is " + *kind + ", not a regular file" : reasonOf(error);
            for (const std::string& path : paths)
                failures.push_back({path, reason});
            continue;
        }
        bool allWritten = true;
        for (const std::string& path : paths)
            allWritten = writeOne(path, batch[path]) && allWritten;
        // A journal whose files are not all written stays; the next start or write here takes it up.
        if (allWritten) FileUtils::removeFile(journal);
    }
    return failures;
}

// --- start-up repair and the journal's bytes ------------------------------------------------------

void SaveWriter::recover(const std::string& directory) {
    const fs::path folder = directory.empty() ? fs::path(".") : fs::path(directory);
    const std::string journal = (folder / kJournalName).string();
    bool damaged = false;
    if (std::optional<Files> files = journalFiles(folder, damaged)) {
        std::vector<Failure> failures;
        for (const auto& [path, contents] : *files) {
            std::error_code error;
            if (!FileUtils::writeFileAtomically(path, contents, {}, &error))
                failures.push_back({path, reasonOf(error)});
        }
        if (failures.empty()) {
            FileUtils::removeFile(journal);
        } else {
            // Said as failed saves, and written with the next hand-over; the journal stays meanwhile,
            // and that write supersedes it.
            std::lock_guard lock(m_mutex);
            for (auto& [path, contents] : *files)
                m_retry.try_emplace(path, std::move(contents));
            for (const Failure& failure : failures) {
                m_failedReasons[failure.path] = failure.reason;
                m_outcomes.push_back(failure);
            }
        }
    } else if (damaged) {
        // A damaged journal was never committed: the files it would have replaced are whole.
        FileUtils::removeFile(journal);
    }
    FileUtils::removeLeftoverTemporariesIn(folder.string());
}

std::string SaveWriter::encodeJournal(const Files& filesByName) {
    std::string out(kJournalHeader);
    for (const auto& [name, contents] : filesByName) {
        out += name;
        out += '\n';
        out += std::to_string(contents.size());
        out += '\n';
        out += contents;
        out += '\n';
    }
    const std::uint64_t hash = fnv1a(out);
    out += kJournalEnd;
    out += std::to_string(filesByName.size());
    out += ' ';
    out += hexOf(hash, kHex);
    out += '\n';
    return out;
}

std::optional<SaveWriter::Files> SaveWriter::decodeJournal(std::string_view bytes) {
    if (bytes.substr(0, kJournalHeader.size()) != kJournalHeader) return std::nullopt;
    std::string_view rest = bytes.substr(kJournalHeader.size());
    Files files;
    for (;;) {
        const std::size_t consumed = bytes.size() - rest.size();
        const std::optional<std::string_view> line = takeLine(rest);
        if (!line) return std::nullopt;
        if (line->substr(0, kJournalEnd.size()) == kJournalEnd) {
            const std::string expected =
                std::to_string(files.size()) + ' ' + hexOf(fnv1a(bytes.substr(0, consumed)), kHex);
            if (line->substr(kJournalEnd.size()) != expected || !rest.empty()) return std::nullopt;
            return files;
        }
        const std::string_view name = *line;
        const std::optional<std::string_view> sizeLine = takeLine(rest);
        if (!isPlainName(name) || !sizeLine || sizeLine->empty()) return std::nullopt;
        std::size_t size = 0;
        const char* end = sizeLine->data() + sizeLine->size();
        const auto [last, error] = std::from_chars(sizeLine->data(), end, size);
        if (error != std::errc() || last != end || size >= rest.size() || rest[size] != '\n')
            return std::nullopt;
        if (!files.emplace(std::string(name), std::string(rest.substr(0, size))).second) return std::nullopt;
        rest.remove_prefix(size + 1);
    }
}

} // namespace engine
