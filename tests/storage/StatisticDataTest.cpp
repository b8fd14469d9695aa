/*
 * Drives StatisticData, which keeps one score for each of 366 calendar days, newest first,
 * together with a daily challenge and a start date, in a fixed-size binary file. Tests pass local
 * times in, so loading or adding a score on a later day rolls the records forward, and a second
 * load over the same directory stands for a restart. The later tests pin the byte layout, then
 * damage that image and check what is rescued, set aside and reported. Where a test replaces the
 * static clock, it clears it again at its end.
 */
#include "StorageFixture.h"

#include "engine/base/Random.h"
#include "engine/base/SaveWriter.h"
#include "engine/base/Singleton.h"
#include "storage/StatisticData.h"
#include "storage/StorageNotices.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>

using storage::DaySeries;
using storage::StatisticData;

namespace {

// Sets TZ for the life of the object and restores the previous value.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // The text is copied because the setenv below may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", zone, 1);
        // Makes the C library take up the new TZ now; localtime_r is not required to look at the
        // variable again by itself.
        tzset();
    }
    ~TimeZone() {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty means TZ was not set at all, so the destructor removes the variable instead of leaving
    // it set to an empty text.
    std::optional<std::string> m_old;
};

// A local time of the current TZ.
std::time_t at(int year, int month, int day, int hour = 12, int minute = 0) {
    // mktime normalises fields that are out of range, so day 0 is the last day of the month
    // before. The test with split dates relies on this when it passes 20 - k.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // Lets mktime decide whether summer time applies. With 0, 23:30 on a July day in Berlin would
    // be read as standard time and become 00:30 of the next day.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

class StatisticDataTest : public StorageFixture {
protected:
    // As a member it is set before SetUp runs and restored after TearDown. A test may nest another
    // TimeZone, whose destructor brings UTC back.
    TimeZone m_zone{"UTC"};

    StatisticData load(std::time_t now) const { return StatisticData(m_dir, now); }
};

TEST_F(StatisticDataTest, FirstRunStartsTodayWithZeroes) {
    StatisticData stats = load(at(2026, 12, 20));
    // Series run from the oldest day to the newest, while getDates() and getScores() run the other
    // way. A date text is the year since 1900, the month from 0 and the day, so 20 December 2026
    // is "126,11,20".
    const DaySeries week = stats.getWeekStatisticData();
    const DaySeries expected = {{"126,11,14", 0}, {"126,11,15", 0}, {"126,11,16", 0}, {"126,11,17", 0},
                                {"126,11,18", 0}, {"126,11,19", 0}, {"126,11,20", 0}};
    EXPECT_EQ(week, expected);
    EXPECT_EQ(stats.getStartDate(), "126,11,20");
    EXPECT_EQ(stats.getDates()[365], "125,11,20"); // 365 days back: 2026 has no 29 February
    EXPECT_EQ(stats.weekAverage(), 0);
    EXPECT_EQ(stats.monthAverage(), 0);
    EXPECT_EQ(stats.yearAverage(), 0);
    EXPECT_EQ(stats.getMonthStatisticData().size(), 30u);
    EXPECT_FALSE(stats.isExistFile()); // nothing to save yet
}

TEST_F(StatisticDataTest, ScoresOfADayAddUpAndSurviveARestart) {
    {
        StatisticData stats = load(at(2026, 12, 20, 9));
        stats.addScore(at(2026, 12, 20, 10), 1200);
        // One minute before midnight is still the same local day, so 1200 + 800 = 2000 share one
        // record.
        stats.addScore(at(2026, 12, 20, 23, 59), 800);
        EXPECT_EQ(stats.todayScore(), 2000);
    }
    EXPECT_EQ(readFile(StatisticData::kFileName).size(), StatisticData::kFileSize);
    StatisticData again = load(at(2026, 12, 20, 23, 59));
    EXPECT_EQ(again.todayScore(), 2000);
    EXPECT_EQ(again.getStartDate(), "126,11,20");
}

TEST_F(StatisticDataTest, RecordsRollForwardByWholeDays) {
    StatisticData stats = load(at(2026, 12, 20));
    stats.addScore(at(2026, 12, 20), 500);
    // Only 60 hours and 5 minutes after noon on the 20th, yet three calendar days later: the roll
    // counts dates, not spans of 24 hours. The two days without a game get records with 0.
    stats.addScore(at(2026, 12, 23, 0, 5), 70);
    EXPECT_EQ(stats.getStatisticData(4),
              (DaySeries{{"126,11,20", 500}, {"126,11,21", 0}, {"126,11,22", 0}, {"126,11,23", 70}}));
    EXPECT_EQ(stats.getDates()[365], "125,11,23");

    // A reload on a later day rolls forward and saves at once.
    StatisticData later = load(at(2026, 12, 25));
    EXPECT_EQ(later.getDates()[0], "126,11,25");
    // An index is a distance in days from the newest record: the 23rd lies 2 days before the 25th,
    // and the 20th lies 5 days before it.
    EXPECT_EQ(later.getScores()[2], 70);
    EXPECT_EQ(load(at(2026, 12, 25)).getScores()[5], 500);
}

TEST_F(StatisticDataTest, LongAbsenceRedatesEveryRecord) {
    StatisticData stats = load(at(2026, 1, 1));
    stats.addScore(at(2026, 1, 1), 999);
    // The jump is longer than the 366 records reach, so no old record survives, not even the 999.
    // The set proves that the new dates are all distinct.
    stats.addScore(at(2027, 2, 5), 40); // 400 days later
    std::set<std::string> dates(stats.getDates().begin(), stats.getDates().end());
    EXPECT_EQ(dates.size(), 366u);
    EXPECT_EQ(stats.getDates()[0], "127,1,5");
    EXPECT_EQ(stats.getDates()[365], "126,1,5");
    EXPECT_EQ(stats.getScores()[0], 40);
    for (int k = 1; k < StatisticData::kDayCount; ++k)
        EXPECT_EQ(stats.getScores()[k], 0) << k;
}

TEST_F(StatisticDataTest, AClockBehindTheRecordsKeepsEveryRecord) {
    {
        StatisticData stats = load(at(2026, 12, 25));
        stats.addScore(at(2026, 12, 25), 6558);
        // The newest record is now the 26th, one day ahead of the clock set below.
        stats.addScore(at(2026, 12, 26, 0, 0), 501); // played past midnight with a clock a day ahead
    }
    const std::string before = readFile(StatisticData::kFileName);
    engine::SaveWriter& writer = engine::SaveWriter::getInstance();
    const std::size_t batches = writer.getBatchesWritten();

    // The clock is corrected: a visit reads the records and writes nothing.
    StatisticData::setClock([] { return at(2026, 12, 25, 12); });
    StatisticData back = load(at(2026, 12, 25, 12));
    EXPECT_EQ(back.getDates()[0], "126,11,26");
    EXPECT_EQ(back.todayScore(), 6558); // today's own record
    // The week ends on the clock's day, not on the newest record, so it runs from the 19th to the
    // 25th and leaves out the 501 of the 26th.
    const DaySeries week = back.getWeekStatisticData();
    EXPECT_EQ(week.front().first, "126,11,19");
    EXPECT_EQ(week.back(), (std::pair<std::string, std::int64_t>{"126,11,25", 6558}));
    EXPECT_EQ(back.weekAverage(), 6558); // the statistics began on the 25th
    // Setting the value it already has must not cause a save. The flush pushes out anything that
    // might be waiting, so an unchanged batch count proves that nothing was written.
    back.setLastScoreInStatisticScene(back.getLastScoreInStatisticScene());
    writer.flush();
    EXPECT_EQ(writer.getBatchesWritten(), batches);
    EXPECT_EQ(readFile(StatisticData::kFileName), before);
    // The screen's challenge is the clock's day's, drawn then; the records stay as they are.
    back.todayChallengeValue(at(2026, 12, 25, 12));
    EXPECT_EQ(back.getChallengeDate(), "126,11,25");
    EXPECT_EQ(back.getDates()[0], "126,11,26");

    // A game finished now counts on today's record, and the records roll on once the clock passes them.
    back.addScore(at(2026, 12, 25, 13), 100);
    EXPECT_EQ(back.getScores()[0], 501);
    EXPECT_EQ(back.getScores()[1], 6658);
    StatisticData::setClock([] { return at(2026, 12, 27); });
    StatisticData later = load(at(2026, 12, 27));
    EXPECT_EQ(later.getStatisticData(3),
              (DaySeries{{"126,11,25", 6658}, {"126,11,26", 501}, {"126,11,27", 0}}));

    // A clock more than a year behind the records is wrong: its games count on the newest day.
    StatisticData::setClock([] { return at(2025, 6, 1); });
    later.addScore(at(2025, 6, 1), 7);
    EXPECT_EQ(later.getScores()[0], 7);
    EXPECT_EQ(later.todayScore(), 7);
    EXPECT_EQ(later.getWeekStatisticData().back().first, "126,11,27");
    // The clock is static and outlives the objects here, so an empty function clears it for the
    // tests that follow.
    StatisticData::setClock({});
}

TEST_F(StatisticDataTest, AveragesCountOnlyDaysSinceTheStart) {
    StatisticData stats = load(at(2026, 12, 1));
    stats.addScore(at(2026, 12, 1), 300);
    stats.addScore(at(2026, 12, 3), 600);
    EXPECT_EQ(stats.calculateAvarage(7), 300); // 900 over 3 days, not over 7
    // The last two days are the 2nd with 0 and the 3rd with 600, which gives 600 / 2 = 300. A span
    // of 0 days gives 0 instead of a division by zero.
    EXPECT_EQ(stats.calculateAvarage(2), 300);
    EXPECT_EQ(stats.calculateAvarage(0), 0);

    StatisticData late = load(at(2026, 12, 3));
    // Without the file the next load starts from nothing, so the start date becomes 28 November
    // and not 1 December.
    late.deleteFile();
    StatisticData fresh = load(at(2026, 11, 28));
    fresh.addScore(at(2026, 12, 2), 650);
    // 650 / 5 = 130. The days before the start have records too, but they do not enlarge the
    // divisor.
    EXPECT_EQ(fresh.calculateAvarage(7), 130); // 28 November to 2 December: 5 days
}

TEST_F(StatisticDataTest, AveragesAndTotalsDoNotOverflow) {
    StatisticData stats = load(at(2026, 12, 1));
    for (int day = 1; day <= 7; ++day)
        stats.addScore(at(2026, 12, day), INT_MAX);
    // The sum is 7 * 2,147,483,647 = 15,032,385,529, far beyond 32 bits, so it has to be formed in
    // 64 bits before dividing.
    EXPECT_EQ(stats.calculateAvarage(7), INT_MAX);
    // The day now holds 4,294,967,294. The record keeps the 64-bit value; the limit applies to the
    // int that todayScore returns.
    stats.addScore(at(2026, 12, 7), INT_MAX);
    EXPECT_EQ(stats.todayScore(), INT_MAX); // limited, not wrapped
    // The record already holds a positive score, so this sum passes the 64-bit range and must stop
    // at LLONG_MAX.
    stats.addScore(at(2026, 12, 7), LLONG_MAX);
    EXPECT_EQ(stats.getScores()[0], LLONG_MAX);
    EXPECT_EQ(stats.yearAverage(), INT_MAX);
    stats.addScore(at(2026, 12, 8), LLONG_MIN);
    EXPECT_EQ(stats.todayScore(), INT_MIN);
    // December now combines a day at LLONG_MAX with a day given LLONG_MIN, and the group's total
    // must not end at the lower limit.
    EXPECT_GT(stats.getYearStatisticData().back().second, LLONG_MIN);
}

TEST_F(StatisticDataTest, ChallengeIsDrawnOncePerDay) {
    const std::set<int> table = {2500, 3000, 3500, 4000, 4500, 5000, 5500, 6000, 6500, 7000};
    // A fixed seed makes the draws repeatable, so the check for more than one distinct value over
    // eleven days does not depend on chance.
    engine::Random::seed(11);
    StatisticData stats = load(at(2026, 12, 20));
    const int first = stats.todayChallengeValue(at(2026, 12, 20, 8));
    EXPECT_TRUE(table.count(first));
    // The last score belongs to the day's challenge: asking again on the same day or after a
    // reload keeps 1700, while the first request on a new day sets it to 0.
    stats.setLastScoreInStatisticScene(1700);
    EXPECT_EQ(stats.todayChallengeValue(at(2026, 12, 20, 23)), first);
    EXPECT_EQ(stats.getLastScoreInStatisticScene(), 1700);

    StatisticData reloaded = load(at(2026, 12, 20, 23));
    EXPECT_EQ(reloaded.getChallengeDate(), "126,11,20");
    EXPECT_EQ(reloaded.getLastScoreInStatisticScene(), 1700);
    EXPECT_EQ(reloaded.todayChallengeValue(at(2026, 12, 20, 23)), first);

    std::set<int> drawn;
    for (int day = 21; day <= 31; ++day) {
        const int value = reloaded.todayChallengeValue(at(2026, 12, day));
        EXPECT_EQ(reloaded.getLastScoreInStatisticScene(), 0);
        EXPECT_EQ(reloaded.getChallengeDate(), StatisticData::dateTextOf(at(2026, 12, day)));
        EXPECT_TRUE(table.count(value)) << value;
        drawn.insert(value);
    }
    EXPECT_GT(drawn.size(), 1u);
}

TEST_F(StatisticDataTest, DateLabels) {
    struct Case {
        const char* date;
        bool year, month, day;
        const char* expected;
    };
    // The parts asked for are joined by single spaces. Month 12 lies outside 0 to 11, so its name
    // is dropped and the day alone remains. "junk" parses to three zeros, hence year 1900 + 0,
    // month 0 as Jan and day 0.
    const Case cases[] = {
        {"126,11,20", true, true, true, "2026 Dec 20"},
        {"126,11,20", false, true, true, "Dec 20"},
        {"126,11,20", false, false, true, "20"},
        {"126,8,5", false, true, true, "Sept 5"},
        {"126,5,1", true, true, false, "2026 June"},
        {"126,6,1", false, true, false, "July"},
        {"126,0,9", true, false, true, "2026 9"},
        {"126,0,9", false, false, false, ""},
        {"126,12,1", false, true, true, "1"} /* no such month */,
        {"junk", true, true, true, "1900 Jan 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StatisticData::getStringDateTimeShow(c.date, c.year, c.month, c.day), c.expected) << c.date;
    }
    EXPECT_EQ(StatisticData::getStringFromYearDateMonth(126, 11, 20), "126,11,20");
    EXPECT_EQ(StatisticData::getDateFromString("126,11,20"), (std::vector<int>{126, 11, 20}));
    // A part that is no number and an empty last part both become 0, so the result still has three
    // entries.
    EXPECT_EQ(StatisticData::getDateFromString("1,x,"), (std::vector<int>{1, 0, 0}));
}

TEST_F(StatisticDataTest, MonthGroupsEndWithTheCurrentMonth) {
    StatisticData stats = load(at(2026, 11, 29));
    stats.addScore(at(2026, 11, 29), 100);
    stats.addScore(at(2026, 11, 30), 50); // the last day of November
    stats.addScore(at(2026, 12, 2), 70);
    const DaySeries year = stats.getYearStatisticData();
    ASSERT_EQ(year.size(), 12u);
    EXPECT_EQ(year.back(), (std::pair<std::string, std::int64_t>{"126,11,2", 70}));
    // 100 + 50 = 150 in one group, which carries the date of its newest record, 30 November, and
    // not that of its first score.
    EXPECT_EQ(year[10], (std::pair<std::string, std::int64_t>{"126,10,30", 150}));
    // The records reach back to 2 December 2025, but those days form no thirteenth group and are
    // not mixed into December 2026.
    EXPECT_EQ(year.front().first, "126,0,31"); // January, dated by its newest record
}

TEST_F(StatisticDataTest, DaylightSavingNeverSkipsOrRepeatsADay) {
    TimeZone berlin("Europe/Berlin");
    // Without the zone's data the C library silently falls back to UTC, and this test would prove nothing.
    std::tm summer{};
    const std::time_t july = at(2026, 7, 1);
    localtime_r(&july, &summer);
    // 7200 seconds are the two hours of Berlin summer time ahead of UTC. ASSERT ends the test
    // here, since the checks below need the real rules.
    ASSERT_EQ(summer.tm_gmtoff, 7200) << "time zone data for Europe/Berlin is missing";
    // Clocks go forward on 29 March 2026 and back on 25 October 2026.
    StatisticData stats = load(at(2026, 3, 28, 23, 30));
    stats.addScore(at(2026, 3, 28, 23, 30), 10);
    // Exactly 24 hours after the first score, because the 29th has only 23 hours, yet two dates
    // later. Dividing elapsed seconds by 86,400 would give one day and lose the 29th.
    stats.addScore(at(2026, 3, 30, 0, 30), 20);
    EXPECT_EQ(stats.getStatisticData(3), (DaySeries{{"126,2,28", 10}, {"126,2,29", 0}, {"126,2,30", 20}}));
    // The 25th has 25 hours. A step of 24 hours back from 23:30 would land at 00:30 on the same
    // date and repeat it.
    stats.addScore(at(2026, 10, 25, 23, 30), 30);
    stats.addScore(at(2026, 10, 26, 0, 10), 40);
    EXPECT_EQ(stats.getStatisticData(2), (DaySeries{{"126,9,25", 30}, {"126,9,26", 40}}));

    StatisticData fresh = load(at(2026, 3, 30, 0, 30));
    // Builds all the dates anew from 00:30 on the 30th. A step of 24 hours back would land at
    // 23:30 on the 28th, so record 1 shows whether the 29th was skipped.
    fresh.resetData(at(2026, 3, 30, 0, 30));
    const std::set<std::string> dates(fresh.getDates().begin(), fresh.getDates().end());
    EXPECT_EQ(dates.size(), 366u);
    EXPECT_EQ(fresh.getDates()[1], "126,2,29");
}

// A file image with a recognisable value in every field.
std::string sampleImage(StatisticData& stats) {
    // Eight different bytes make any change of byte order or offset visible.
    stats.addScore(at(2026, 12, 20), 0x0102030405060708LL);
    stats.todayChallengeValue(at(2026, 12, 20));
    // A negative value shows that the field is stored in two's complement over its full width: fe,
    // then seven times ff.
    stats.setLastScoreInStatisticScene(-2);
    return stats.encode();
}

TEST_F(StatisticDataTest, FileLayoutIsByteExact) {
    StatisticData stats = load(at(2026, 12, 20));
    const std::string image = sampleImage(stats);
    // 366 records of 32 bytes make 11,712; the fields after them take the other 64.
    ASSERT_EQ(image.size(), 11776u);
    EXPECT_EQ(readFile(StatisticData::kFileName), image);
    // Record 0: date field of "126,11,20" (9 characters), then the score, least significant byte first.
    EXPECT_EQ(image.substr(0, 24), std::string("\x12"
                                               "126,11,20") +
                                       std::string(14, '\0'));
    EXPECT_EQ(image.substr(24, 8), "\x08\x07\x06\x05\x04\x03\x02\x01");
    EXPECT_EQ(image.substr(32, 10), std::string("\x12"
                                                "126,11,19"));
    EXPECT_EQ(image.substr(11712, 10), std::string("\x12"
                                                   "126,11,20"));                    // challengeDate
    EXPECT_EQ(image.substr(11744, 8), std::string(8, '\xff').replace(0, 1, "\xfe")); // -2
    EXPECT_EQ(image.substr(11752, 10), std::string("\x12"
                                                   "126,11,20")); // startDate
    EXPECT_EQ(image.substr(11762), std::string(14, '\0'));

    // Leftover characters after a date's end, and bytes past 11,776, are ignored when reading.
    std::string older = image;
    // Record 1 starts at 32 and its length byte and nine characters fill 10 bytes, so the
    // leftovers start at 42. The explicit length 5 keeps the leading zero byte. Encoding again
    // must give zeros there, as in image.
    older.replace(32 + 10, 5, "\0abcd", 5);
    writeFile(StatisticData::kFileName, older + "extra");
    StatisticData reread = load(at(2026, 12, 20));
    EXPECT_EQ(reread.encode(), image);
    EXPECT_EQ(reread.getChallengeValue(), stats.getChallengeValue());
}

// Offsets in the file image.
constexpr std::size_t kChallengeDateAt = 11712;
// 40 bytes after the challenge date.
constexpr std::size_t kStartDateAt = 11752;

TEST_F(StatisticDataTest, ADamagedFileIsSetAsideAndWhatCanBeReadIsKept) {
    StatisticData::setClock([] { return at(2026, 12, 20); });
    std::string image;
    {
        // The statistics start on the 8th, but the first score falls on the 10th. This tells a
        // start date that was read from one that was worked out from the oldest day with a score.
        StatisticData stats = load(at(2026, 12, 8));
        stats.addScore(at(2026, 12, 10), 1000);
        stats.addScore(at(2026, 12, 20), 6558);
        stats.todayChallengeValue(at(2026, 12, 20));
        stats.setLastScoreInStatisticScene(6558);
        image = stats.encode();
    }
    // The cases below replace bytes by offset and rely on this text: offset 8 is the '2' and
    // offset 9 the '0' of the day.
    ASSERT_EQ(image.substr(0, 10), "\x12"
                                   "126,11,20");
    // Returns a changed copy, so each case starts from the intact image.
    const auto changed = [&](std::vector<std::pair<std::size_t, char>> bytes) {
        std::string damaged = image;
        for (const auto& [offset, value] : bytes)
            damaged[offset] = value;
        return damaged;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* startDate; // as read back
        const char* challengeDate;
        std::int64_t tenth; // the score of 10 December
    };
    // Record k is the day k days before the 20th, so the cut after 11 * 32 bytes still holds the
    // 10th in record 10, and the cut at 10 * 32 + 20 loses its score. Offset 32 * 5 + 8 turns the
    // 15th into a 35th. An odd length byte is malformed, and 46 would mean 23 characters. A lost
    // start date becomes the oldest day with a score; a lost challenge date becomes empty.
    const Case cases[] = {
        {"a letter in the newest date and in the start date", changed({{9, 'x'}, {kStartDateAt + 8, 'y'}}),
         "126,11,10", "126,11,20", 1000},
        {"another real day in the newest date", changed({{8, '1'}}), "126,11,8", "126,11,20", 1000},
        {"a day that does not exist", changed({{32 * 5 + 8, '3'}}), "126,11,8", "126,11,20", 1000},
        {"odd length in record 0", changed({{0, 9}}), "126,11,8", "126,11,20", 1000},
        {"length over 22 in record 365", changed({{365 * 32, 46}}), "126,11,8", "126,11,20", 1000},
        {"odd length in challengeDate", changed({{kChallengeDateAt, 1}}), "126,11,8", "", 1000},
        {"length byte 0xff in startDate", changed({{kStartDateAt, '\xff'}}), "126,11,10", "126,11,20", 1000},
        {"one byte short", image.substr(0, 11775), "126,11,10", "126,11,20", 1000},
        {"cut after the 10th's record", image.substr(0, 11 * 32), "126,11,10", "", 1000},
        {"cut before the 10th's record", image.substr(0, 10 * 32 + 20), "126,11,20", "", 0},
    };
    for (const Case& c : cases) {
        // Drops the notice of the case before, since the comparison below expects exactly one.
        engine::dropProcessStores();
        writeFile(StatisticData::kFileName, c.bytes);
        StatisticData kept = load(at(2026, 12, 20));
        // The dates are whole again from newest to oldest, even where the newest one was damaged,
        // because the other records still tell which day each position stands for.
        EXPECT_EQ(kept.getDates()[0], "126,11,20") << c.what;
        EXPECT_EQ(kept.getDates()[365], "125,11,20") << c.what;
        EXPECT_EQ(kept.todayScore(), 6558) << c.what;
        EXPECT_EQ(kept.getScores()[10], c.tenth) << c.what;
        EXPECT_EQ(kept.getStartDate(), c.startDate) << c.what;
        EXPECT_EQ(kept.getChallengeDate(), c.challengeDate) << c.what;
        // The damaged bytes are kept as they were, the readable part replaces them, and it is said.
        EXPECT_EQ(readFile("statistic.sav.damaged"), c.bytes) << c.what;
        // The rescued content may still be waiting in the writer, so it is flushed before the file
        // is compared.
        engine::SaveWriter::getInstance().flush();
        EXPECT_EQ(readFile(StatisticData::kFileName), kept.encode()) << c.what;
        const auto& notices = storage::StorageNotices::getInstance().getWaiting();
        EXPECT_EQ(notices, (std::vector<storage::StorageNotice>{
                               {StatisticData::kDamagedTitle,
                                "Part of the statistics file could not be read; it was set aside as "
                                "statistic.sav.damaged and the rest was kept."}}))
            << c.what;
        // A second load finds nothing to set aside, which shows that the replacement file is
        // itself readable.
        EXPECT_EQ(load(at(2026, 12, 20)).getSetAsidePath(), "") << c.what;
        // Frees the name for the next case, which would otherwise get a numbered one.
        std::filesystem::remove(m_dir + "statistic.sav.damaged");
    }
    StatisticData::setClock({});
}

TEST_F(StatisticDataTest, AFileOfWhichNothingCanBeReadIsSetAsideAndStartsAfresh) {
    StatisticData stats = load(at(2026, 12, 10));
    const std::string image = sampleImage(stats);
    // Half the records name one newest day and half another: no date can be told.
    std::string split = image;
    // 366 / 2 = 183 records point to 20 November as the newest day, and the other 183 still point
    // to 20 December. With such a tie neither day has a majority.
    for (int k = 0; k < StatisticData::kDayCount / 2; ++k) {
        const std::string text = StatisticData::dateTextOf(at(2026, 11, 20 - k));
        std::string field(StatisticData::kDateFieldSize, '\0');
        // Rebuilds the date field as the encoder lays it out: twice the length, the characters,
        // then zeros. The scores behind it stay untouched.
        field[0] = static_cast<char>(2 * text.size());
        field.replace(1, text.size(), text);
        split.replace(k * 32, field.size(), field);
    }
    // The last case begins with a complete, readable image; its size alone is what gets it
    // refused.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", std::string(12000, 'a')},
        {"every date field malformed", std::string(11776, '\x01')},
        {"no majority of dates", split},
        {"larger than the read bound", image + std::string(StatisticData::kReadLimit, 'x')},
    };
    for (const auto& [what, bytes] : cases) {
        engine::dropProcessStores();
        writeFile(StatisticData::kFileName, bytes);
        StatisticData fresh = load(at(2026, 12, 20));
        EXPECT_EQ(fresh.getStartDate(), "126,11,20") << what;
        EXPECT_EQ(fresh.todayScore(), 0) << what;
        EXPECT_EQ(fresh.getChallengeDate(), "") << what;
        EXPECT_EQ(fresh.getSetAsidePath(), m_dir + "statistic.sav.damaged") << what;
        EXPECT_EQ(readFile("statistic.sav.damaged"), bytes) << what;
        // Starting afresh writes nothing, so the old name stays free until something is saved.
        EXPECT_FALSE(fileExists(StatisticData::kFileName)) << what;
        EXPECT_EQ(
            storage::StorageNotices::getInstance().getWaiting(),
            (std::vector<storage::StorageNotice>{
                {StatisticData::kDamagedTitle, "The statistics file could not be read; it was set aside "
                                               "as statistic.sav.damaged and new statistics were started."}}))
            << what;
        std::filesystem::remove(m_dir + "statistic.sav.damaged");
    }
    // A second damaged file does not overwrite the first one set aside.
    writeFile("statistic.sav.damaged", "first");
    writeFile(StatisticData::kFileName, "second");
    EXPECT_EQ(load(at(2026, 12, 20)).getSetAsidePath(), m_dir + "statistic.sav.damaged-2");
    EXPECT_EQ(readFile("statistic.sav.damaged"), "first");
    // A sound file is read, not set aside, even with bytes after the records.
    engine::dropProcessStores();
    // Four extra bytes stay within the read bound, unlike the oversized case above, so the records
    // are read as usual and no notice is left.
    writeFile(StatisticData::kFileName, image + "tail");
    EXPECT_EQ(load(at(2026, 12, 20)).getSetAsidePath(), "");
    EXPECT_TRUE(storage::StorageNotices::getInstance().getWaiting().empty());
}

TEST_F(StatisticDataTest, SavingLeavesOnlyTheFile) {
    StatisticData stats = load(at(2026, 12, 20));
    stats.addScore(at(2026, 12, 20), 5);
    int files = 0;
    // Counts everything in the directory, so a temporary or backup file left behind by saving
    // would raise the number above 1.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_dir))
        ++files;
    EXPECT_EQ(files, 1);
    EXPECT_TRUE(stats.isExistFile());
    stats.deleteFile();
    EXPECT_FALSE(stats.isExistFile());
}

TEST_F(StatisticDataTest, SingletonUsesTheWritableDirectoryAndClock) {
    // Set before the first getInstance, because the object dates its records from this clock when
    // it is created.
    StatisticData::setClock([] { return at(2026, 12, 20); });
    // An empty file holds no dates, so the newest date checked below must come from the clock.
    writeFile(StatisticData::kFileName, "");
    StatisticData* stats = engine::Singleton<StatisticData>::getInstance();
    EXPECT_EQ(stats->getFilePath(), m_dir + "statistic.sav");
    EXPECT_EQ(stats->getDates()[0], "126,11,20");
    EXPECT_EQ(engine::Singleton<StatisticData>::getInstance(), stats);
    // The object is bound to this test's directory and date, so it is destroyed before another
    // test can get hold of it.
    engine::Singleton<StatisticData>::destroyInstance();
    StatisticData::setClock({});
}

} // namespace
