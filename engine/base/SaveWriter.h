#pragma once
// SaveWriter: writes the game's files off the frame. The main thread hands over the newest whole
// contents of a file, and a writer thread replaces the file atomically (FileUtils::writeFileAtomically).
// Contents handed over while the thread is busy wait for it, newer contents of a file replacing older
// ones, so a burst of changes costs one write. Files handed over together go through a journal in their
// directory first, so that a crash between them is repaired at the next start (recover()): all of them
// reach disk or none. A journal that stays (its files could not all be written, at a start or later)
// goes with the next write into its directory, under the newer contents, so that it never brings an
// older state back over files saved after it. Failed writes are retried (at once with the next
// hand-over, else once a second) and reported once, on the main thread. The process-wide instance
// owns its thread and every byte not yet written.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class SaveWriter final {
public:
    /// Receives the file and the reason of a save that failed (once until that file is saved again).
    using FailureReporter = std::function<void(const std::string& path, const std::string& reason)>;
    /// File contents by path.
    using Files = std::map<std::string, std::string>;

    /// Seconds of the frame clock between two hand-overs of deferred saves: none, so that each move is
    /// handed over in its frame and written as soon as the write before it is done (contents handed
    /// over meanwhile wait for the thread and coalesce).
    static constexpr double kDefaultMinimumInterval = 0.0;
    /// Seconds of the frame clock between two tries of failed saves when nothing new is handed over.
    static constexpr double kRetryInterval = 1.0;
    /// The journal of a batch of several files, in their directory.
    static constexpr const char* kJournalName = "saves.journal";
    /// A journal larger than this is not read at start: it would hold more than the largest files the
    /// game reads back (the store, the statistics and the host state) together; they hold a few KB.
    static constexpr std::size_t kJournalReadLimit = 6u << 20;

    /// The process-wide writer; its thread starts with the first write.
    static SaveWriter& getInstance();
    /// Writes what is pending, stops the thread and drops the instance (a fresh start in tests).
    static void destroyInstance();

    SaveWriter() = default;
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;
    ~SaveWriter();

    /// Replaces the file at `path` with `contents`. Outside a Deferral it is written at once, together
    /// with everything deferred so far, and the call waits: true when this file was written. Inside
    /// one it joins the deferred batch and the call returns true at once.
    bool writeFile(const std::string& path, std::string contents);

    /// Whether a Deferral is open.
    bool isDeferring() const { return m_deferralDepth > 0; }
    /// While one lives (on the main thread), writeFile() defers: the files join one batch that the
    /// next due tick() hands to the writer thread.
    class Deferral final {
    public:
        explicit Deferral(SaveWriter& writer = getInstance());
        ~Deferral();
        Deferral(const Deferral&) = delete;
        Deferral& operator=(const Deferral&) = delete;

    private:
        SaveWriter& m_writer;
    };

    /// Once a frame, with the frame clock in seconds: hands the deferred batch over when the last
    /// hand-over lies at least the minimum interval back (at once after a quiet spell, so a single
    /// change is written in the frame it happens), and reports failures.
    void tick(double now);
    /// Seconds of the frame clock until tick() has something to hand over; negative when nothing waits.
    double secondsToNextHandOver(double now) const;
    /// Hands every deferred file over now and waits until all is written; true when the last write of
    /// every file succeeded. Reports failures.
    bool flush();
    /// Waits until the thread has written everything handed over so far.
    void waitUntilWritten();

    /// Whether the last write of some file failed (and no later one succeeded).
    bool lastSaveFailed() const;
    /// Whether the last write of the file at `path` failed (and no later one succeeded).
    bool isFailing(const std::string& path) const;
    /// A failure of `path` for `reason` has been said by other means (a notice at loading): when a write
    /// of that file fails for that reason, it is not reported again (it still counts as failed).
    void noteFailureSaid(const std::string& path, const std::string& reason) {
        m_reportedReasons[path] = reason;
    }
    /// The reporter of failed saves; without one they are only kept (lastSaveFailed()).
    void setFailureReporter(FailureReporter reporter) { m_reporter = std::move(reporter); }
    void setMinimumInterval(double seconds) { m_minimumInterval = seconds; }
    /// Batches the thread has written (each batch one or more files), for tests of coalescing.
    std::size_t getBatchesWritten() const;
    /// Every write of `path` from now on keeps the file's contents before it at `previousPath`
    /// (FileUtils::writeFileKeepingPrevious).
    void keepPreviousGeneration(const std::string& path, std::string previousPath);

    /// The start-up repair of a directory: a whole journal left by a crash is written out and removed
    /// (a damaged one only removed), then the temporaries of interrupted atomic writes are removed.
    /// When the journal's files cannot all be written, the journal stays, each file that failed is
    /// reported as a failed save of this writer, and the journal's files go with its next hand-over.
    void recover(const std::string& directory);

    /// The journal's bytes for a batch of files of one directory (names only), and the files of a
    /// journal's bytes (nothing when the bytes are not whole).
    static std::string encodeJournal(const Files& filesByName);
    static std::optional<Files> decodeJournal(std::string_view bytes);

private:
    struct Failure {
        std::string path;
        std::string reason;
    };

    void handOver(Files batch);
    void ensureThread();
    void run();
    // Writes what is pending, under `lock` (on m_mutex), which it lets go while it writes.
    void writePending(std::unique_lock<std::mutex>& lock);
    // Writes one batch on the writer thread; the failed files with their reasons. The files of a
    // journal left in a directory of the batch join it (under the batch's contents).
    static std::vector<Failure> writeBatch(Files& batch, const std::map<std::string, std::string>& previous);
    void report();

    // --- main thread only ---
    Files m_deferred;
    int m_deferralDepth = 0;
    double m_lastHandOver = -std::numeric_limits<double>::infinity();
    double m_minimumInterval = kDefaultMinimumInterval;
    FailureReporter m_reporter;
    std::map<std::string, std::string> m_reportedReasons; // files whose failure has been said

    // --- shared with the writer thread, under m_mutex ---
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;    // work for the thread, or stop
    std::condition_variable m_written; // the thread finished a batch
    Files m_pending;                   // handed over, not yet taken by the thread
    Files m_retry;                     // failed files, handed over again with the next batch
    bool m_busy = false;
    bool m_stop = false;
    std::size_t m_batchesWritten = 0;
    std::map<std::string, std::string> m_failedReasons; // files whose last write failed
    std::map<std::string, std::string> m_previousPaths; // file -> where its generation before goes
    std::vector<Failure> m_outcomes;                    // not yet reported; an empty reason: saved
    std::thread m_thread;
};

} // namespace engine
