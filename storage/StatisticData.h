#pragma once
// StatisticData: the player's score total for each of the last 366 days, the day the statistics
// began and the state of the daily challenge, kept in one fixed-size little-endian file
// ("statistic.sav", 11,776 bytes) in the writable directory and rewritten whole after every change.
// It owns its records; it is reached through engine::Singleton<StatisticData>.
//
// Days are local calendar days. "now" is a parameter everywhere it matters; the default comes from
// currentTime(), whose clock a test or the game harness may replace.

#include <array>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace storage {

/// (date text, score) pairs, oldest first, as the charts draw them.
using DaySeries = std::vector<std::pair<std::string, std::int64_t>>;

class StatisticData {
public:
    static constexpr int kDayCount = 366;
    static constexpr std::size_t kDateFieldSize = 24;
    static constexpr std::size_t kFileSize = 11776;
    static constexpr const char* kFileName = "statistic.sav";
    /// A file above this size is damaged and not read (the game writes kFileSize bytes).
    static constexpr std::size_t kReadLimit = 64u << 10;

    /// Loads from the writable directory at the current time.
    StatisticData();
    /// Loads "statistic.sav" from `directory` (ending with a separator) as of `now`.
    StatisticData(std::string directory, std::time_t now);
    virtual ~StatisticData() = default;

    virtual bool init() { return true; }

    /// Rolls the records forward to the day of `now` and adds `value` to that day's total; saves.
    /// While the clock is behind the newest record every record stays, and `value` counts on the
    /// record of the day of `now`, or on the newest one when the records do not reach back that far.
    void addScore(std::time_t now, std::int64_t value);
    /// addScore without the save: the roll-forward and the addition alone; true when a record changed.
    bool applyScore(std::time_t now, std::int64_t value);
    /// The record a score of `now` counts on: 0 (the newest) unless the clock is behind it and the
    /// records hold the day of `now`.
    int recordIndexOf(std::time_t now) const;
    /// Today's total (the record of today, see recordIndexOf), limited to the 32-bit range.
    int todayScore() const;

    DaySeries getWeekStatisticData() const { return getStatisticData(7); }
    DaySeries getMonthStatisticData() const { return getStatisticData(30); }
    /// Up to twelve month totals, each dated by its newest record, oldest month first.
    DaySeries getYearStatisticData() const;
    /// The `count` records up to today (the newest unless the clock is behind them), oldest first; a
    /// date that occurs twice keeps its newer record.
    DaySeries getStatisticData(int count) const;
    static DaySeries mapToVectorAndSort(const std::map<std::string, std::int64_t>& map);

    int weekAverage() const { return calculateAvarage(7); }
    int monthAverage() const { return calculateAvarage(30); }
    int yearAverage() const { return calculateAvarage(kDayCount); }
    /// The mean daily total over the `count` records up to today, counting only days since the
    /// statistics began; computed without overflow and limited to the 32-bit range.
    int calculateAvarage(int count) const;

    /// Today's challenge target, drawn from the target table on the first call of a day (saves then).
    int todayChallengeValue(std::time_t now = currentTime());
    int getLastScoreInStatisticScene() const;
    void setLastScoreInStatisticScene(int score);

    /// Label text for a date: the year, the month name and the day, each when asked for, joined by " ".
    static std::string getStringDateTimeShow(const std::string& date, bool showYear, bool showMonth,
                                             bool showDay);
    /// The date text "Y,M,D" (year − 1900, month from 0, day of month) and its inverse.
    static std::string getStringFromYearDateMonth(int year, int month, int day);
    static std::vector<int> getDateFromString(const std::string& text);
    /// The date text of the local calendar day of `now`.
    static std::string dateTextOf(std::time_t now);

    /// Dates every record from the day of `now` backwards and zeroes every score; does not save.
    void resetData(std::time_t now);
    /// Reads the file; a missing file, or one of which nothing can be read, starts fresh statistics
    /// dated from `now`. A damaged file is first renamed to "statistic.sav.damaged" (or the first free
    /// "-N" after it) and said in a storage notice; what could be read of it is saved in its place.
    void loadData(std::time_t now);
    /// Where loading moved a damaged file; empty when there was none.
    const std::string& getSetAsidePath() const { return m_setAsidePath; }
    /// Replaces the file atomically with the current records; false when it could not be written.
    bool saveData() const;
    bool isExistFile() const;
    void deleteFile() const;

    static constexpr const char* kDamagedTitle = "Statistics damaged";

    /// How much of a file image could be read.
    enum class FileState {
        Sound,      // every field as the game writes it
        Repaired,   // damaged (cut short, a date field unreadable or out of line) and what it holds kept
        Unreadable, // nothing could be told; the records stay as they were
    };
    /// The file image of the records.
    std::string encode() const;
    /// The records of a file image, as far as it can be read: the days are consecutive, so a damaged
    /// date is restored from the dates most records agree on; the scores of a record cut off are 0, a
    /// damaged challenge date draws a new target, and a damaged start date becomes the oldest day
    /// with a score.
    FileState readImage(std::string_view bytes);
    /// readImage(), true unless unreadable.
    bool decode(std::string_view bytes);

    const std::array<std::string, kDayCount>& getDates() const { return m_dates; }
    const std::array<std::int64_t, kDayCount>& getScores() const { return m_scores; }
    const std::string& getStartDate() const { return m_startDate; }
    const std::string& getChallengeDate() const { return m_challengeDate; }
    std::int64_t getChallengeValue() const { return m_challengeValue; }
    std::string getFilePath() const { return m_directory + m_fileName; }

    /// The time used when no time is passed; the wall clock unless replaced (an empty function
    /// restores the wall clock).
    static std::time_t currentTime();
    static void setClock(std::function<std::time_t()> clock);

private:
    // The record the charts, the averages and today's total start from: recordIndexOf(currentTime()).
    int shownFrom() const;
    void setAsideDamagedFile(const std::string& path);
    std::array<std::string, kDayCount> m_dates;
    std::array<std::int64_t, kDayCount> m_scores{};
    std::string m_challengeDate;
    std::int64_t m_challengeValue = 0;
    std::int64_t m_lastScoreInStatisticScene = 0;
    std::string m_startDate;
    std::string m_fileName = kFileName;
    std::string m_directory;
    std::string m_setAsidePath;
};

} // namespace storage
