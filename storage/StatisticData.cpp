#include "storage/StatisticData.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Random.h"
#include "engine/base/SaveWriter.h"
#include "storage/DecimalText.h"
#include "storage/Helper4String.h"
#include "storage/StorageNotices.h"

#include <algorithm>
#include <compare>
#include <limits>
#include <optional>

namespace storage {

// File layout (little-endian, 11,776 bytes):
//   366 × (24-byte date field, 8-byte signed score), index 0 first
//   challengeDate (date field), challengeValue (8), lastScoreInStatisticScene (8), startDate (date field)
// A date field is byte 0 = 2 × length (length ≤ 22), the characters, a 0 byte, zero filling.

namespace {

constexpr std::size_t kRecordSize = StatisticData::kDateFieldSize + 8;
constexpr std::size_t kMaxDateLength = 22;

constexpr std::int64_t kChallengeTargets[18] = {2500, 2500, 2500, 3000, 3000, 3000, 3500, 4000, 4500,
                                                5000, 5000, 5000, 5500, 5500, 5500, 6000, 6500, 7000};
constexpr const char* kMonthNames[12] = {"Jan",  "Feb", "Mar",  "Apr", "May", "June",
                                         "July", "Aug", "Sept", "Oct", "Nov", "Dec"};

std::function<std::time_t()>& clockSlot() {
    static std::function<std::time_t()> clock;
    return clock;
}

int clampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// A calendar day as (Y, M, D) with Y counted from 1900 and M from 0, as the date texts hold it.
struct Day {
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    auto operator<=>(const Day&) const = default; // NOLINT(modernize-use-nullptr): a tidy false alarm
};

// The (Y, M, D) of a date text, read as getDateFromString() reads it (missing parts are 0), without
// building the list: the charts and averages read every record's date.
Day dayOfText(std::string_view text) {
    std::int64_t parts[3] = {0, 0, 0};
    for (int i = 0; i < 3 && !text.empty(); ++i) {
        const std::size_t comma = text.find(',');
        parts[i] = readDecimal(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return {parts[0], parts[1], parts[2]};
}

Day localDayOf(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year, local.tm_mon, local.tm_mday};
}

// Days since 1970-01-01 of a calendar day (proleptic Gregorian); a month outside 0..11 carries into
// the year and a day outside the month counts on from its first day, so any parsed text has a number.
std::int64_t dayNumber(const Day& d) {
    std::int64_t year = d.year + 1900 + d.month / 12;
    std::int64_t month = d.month % 12;
    if (month < 0) {
        month += 12;
        --year;
    }
    // Howard Hinnant's days_from_civil, with March as the first month of the computing year.
    const std::int64_t m = month + 1;
    year -= m <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yoe = year - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + (d.day - 1);
}

Day dayOfNumber(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {year - 1900, month - 1, day};
}

std::string textOfDay(const Day& d) {
    return StatisticData::getStringFromYearDateMonth(clampToInt(d.year), clampToInt(d.month),
                                                     clampToInt(d.day));
}

// The day of a date text exactly as the game writes it (the "Y,M,D" of a real day, no sign, no
// leading zero); none for any other text.
std::optional<Day> writtenDayOf(std::string_view text) {
    if (text.empty() || text.size() > kMaxDateLength) return std::nullopt;
    if (text.find_first_not_of("0123456789,") != std::string_view::npos) return std::nullopt;
    const Day day = dayOfText(text);
    if (day.month < 0 || day.month > 11 || day.day < 1 || dayOfNumber(dayNumber(day)) != day)
        return std::nullopt;
    if (textOfDay(day) != text) return std::nullopt;
    return day;
}

void putInt64(std::string& out, std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((bits >> (8 * i)) & 0xff);
}

std::int64_t getInt64(std::string_view bytes, std::size_t offset) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return static_cast<std::int64_t>(bits);
}

void putDate(std::string& out, const std::string& text) {
    const std::size_t length = std::min(text.size(), kMaxDateLength);
    std::string field(StatisticData::kDateFieldSize, '\0');
    field[0] = static_cast<char>(2 * length);
    std::copy_n(text.begin(), length, field.begin() + 1);
    out += field;
}

// The text of the date field at `offset`; none when the field is cut off or malformed.
std::optional<std::string> getDate(std::string_view bytes, std::size_t offset) {
    if (offset + StatisticData::kDateFieldSize > bytes.size()) return std::nullopt;
    const auto mark = static_cast<unsigned char>(bytes[offset]);
    if (mark % 2 != 0 || mark > 2 * kMaxDateLength) return std::nullopt;
    return std::string(bytes.substr(offset + 1, mark / 2));
}

} // namespace

StatisticData::StatisticData()
    : StatisticData(engine::FileUtils::getInstance().getWritablePath(), currentTime()) {}

StatisticData::StatisticData(std::string directory, std::time_t now) : m_directory(std::move(directory)) {
    loadData(now);
    // Rolled forward to today and saved when a day has begun since; a clock behind the records
    // changes nothing, so nothing is written.
    if (applyScore(now, 0)) saveData();
}

std::time_t StatisticData::currentTime() {
    const auto& clock = clockSlot();
    return clock ? clock() : std::time(nullptr);
}

void StatisticData::setClock(std::function<std::time_t()> clock) {
    clockSlot() = std::move(clock);
}

std::string StatisticData::dateTextOf(std::time_t now) {
    return textOfDay(localDayOf(now));
}

void StatisticData::resetData(std::time_t now) {
    // Whole calendar days back from today: a day of 23 or 25 hours never skips or repeats a date.
    const std::int64_t today = dayNumber(localDayOf(now));
    for (int k = 0; k < kDayCount; ++k) {
        m_dates[k] = textOfDay(dayOfNumber(today - k));
        m_scores[k] = 0;
    }
}

void StatisticData::addScore(std::time_t now, std::int64_t value) {
    applyScore(now, value);
    saveData();
}

bool StatisticData::applyScore(std::time_t now, std::int64_t value) {
    const std::int64_t today = dayNumber(localDayOf(now));
    const std::int64_t newest = dayNumber(dayOfText(m_dates[0]));
    // The newest record's day may be junk from a damaged file; compare without overflow.
    std::int64_t diff = 0;
    if (__builtin_sub_overflow(today, newest, &diff)) diff = today > newest ? kDayCount : -1;
    if (diff <= -1) {
        // The clock is behind the newest record: it was corrected, or the player crossed the date
        // line westwards. Every record stays; the records roll on once the clock passes the newest.
        const int k = recordIndexOf(now);
        m_scores[k] = saturatingAdd(m_scores[k], value);
        return value != 0;
    }
    const bool rolled = diff >= 1;
    if (rolled) {
        const int n = static_cast<int>(std::min<std::int64_t>(diff, kDayCount));
        for (int k = kDayCount - 1 - n; k >= 0; --k) {
            m_dates[k + n] = std::move(m_dates[k]);
            m_scores[k + n] = m_scores[k];
        }
        for (int j = 0; j < n; ++j) {
            m_dates[j] = textOfDay(dayOfNumber(today - j));
            m_scores[j] = 0;
        }
    }
    m_scores[0] = saturatingAdd(m_scores[0], value);
    return rolled || value != 0;
}

int StatisticData::recordIndexOf(std::time_t now) const {
    const Day today = localDayOf(now);
    const Day newest = dayOfText(m_dates[0]);
    if (!(today < newest)) return 0;
    // The records are consecutive days, so today's is where the distance puts it; a file of another
    // origin is searched.
    const std::int64_t distance = dayNumber(newest) - dayNumber(today);
    if (distance < kDayCount && dayOfText(m_dates[distance]) == today) return static_cast<int>(distance);
    for (int k = 1; k < kDayCount; ++k)
        if (dayOfText(m_dates[k]) == today) return k;
    // A clock more than a year behind is wrong rather than corrected: the newest day is the nearest
    // to the true date.
    return 0;
}

int StatisticData::shownFrom() const {
    return recordIndexOf(currentTime());
}

int StatisticData::todayScore() const {
    return clampToInt(m_scores[shownFrom()]);
}

DaySeries StatisticData::getStatisticData(int count) const {
    std::map<std::string, std::int64_t> byDate;
    const int from = shownFrom();
    const int limit = std::min(from + std::clamp(count, 0, kDayCount), kDayCount);
    for (int k = from; k < limit; ++k)
        byDate.emplace(m_dates[k], m_scores[k]);
    return mapToVectorAndSort(byDate);
}

DaySeries StatisticData::getYearStatisticData() const {
    std::map<std::string, std::int64_t> byMonth;
    int k = shownFrom();
    for (int group = 0; group < 12 && k < kDayCount; ++group) {
        const Day first = dayOfText(m_dates[k]);
        const std::string& label = m_dates[k];
        std::int64_t sum = 0;
        for (; k < kDayCount; ++k) {
            const Day day = dayOfText(m_dates[k]);
            if (day.year != first.year || day.month != first.month) break;
            sum = saturatingAdd(sum, m_scores[k]);
        }
        byMonth.emplace(label, sum);
    }
    return mapToVectorAndSort(byMonth);
}

DaySeries StatisticData::mapToVectorAndSort(const std::map<std::string, std::int64_t>& map) {
    // Each date is parsed once; equal dates keep the map's order.
    std::vector<std::pair<Day, const std::pair<const std::string, std::int64_t>*>> keyed;
    keyed.reserve(map.size());
    for (const auto& entry : map)
        keyed.emplace_back(dayOfText(entry.first), &entry);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    DaySeries series;
    series.reserve(keyed.size());
    for (const auto& [day, entry] : keyed)
        series.emplace_back(entry->first, entry->second);
    return series;
}

int StatisticData::calculateAvarage(int count) const {
    const int from = shownFrom();
    const int limit = std::min(from + std::clamp(count, 0, kDayCount), kDayCount);
    const Day start = dayOfText(m_startDate);
    std::int64_t sum = 0;
    std::int64_t days = 0;
    for (int k = from; k < limit; ++k) {
        sum = saturatingAdd(sum, m_scores[k]);
        if (dayOfText(m_dates[k]) >= start) ++days;
    }
    return clampToInt(sum / std::max<std::int64_t>(days, 1));
}

int StatisticData::todayChallengeValue(std::time_t now) {
    const Day today = localDayOf(now);
    if (!m_challengeDate.empty() && dayOfText(m_challengeDate) == today) return clampToInt(m_challengeValue);
    m_challengeDate = textOfDay(today);
    m_lastScoreInStatisticScene = 0;
    m_challengeValue = kChallengeTargets[engine::Random::randomInt(0, 17)];
    saveData();
    return clampToInt(m_challengeValue);
}

int StatisticData::getLastScoreInStatisticScene() const {
    return clampToInt(m_lastScoreInStatisticScene);
}

void StatisticData::setLastScoreInStatisticScene(int score) {
    // The screen sets it on every visit: a visit that changes nothing writes nothing.
    if (m_lastScoreInStatisticScene == score) return;
    m_lastScoreInStatisticScene = score;
    saveData();
}

std::string StatisticData::getStringDateTimeShow(const std::string& date, bool showYear, bool showMonth,
                                                 bool showDay) {
    const Day day = dayOfText(date);
    std::string text;
    if (showYear) text = std::to_string(day.year + 1900);
    if (showMonth) {
        if (!text.empty()) text += ' ';
        if (day.month >= 0 && day.month < 12) text += kMonthNames[day.month];
    }
    if (showDay) {
        if (!text.empty()) text += ' ';
        text += std::to_string(day.day);
    }
    return text;
}

std::string StatisticData::getStringFromYearDateMonth(int year, int month, int day) {
    return std::to_string(year) + "," + std::to_string(month) + "," + std::to_string(day);
}

std::vector<int> StatisticData::getDateFromString(const std::string& text) {
    std::vector<int> parts;
    for (const std::string& piece : Helper4String::splitString(text, ","))
        parts.push_back(readDecimal(piece));
    return parts;
}

void StatisticData::loadData(std::time_t now) {
    const std::string path = getFilePath();
    const std::string refusedKind = engine::FileUtils::nonRegularKind(path);
    // Something else in the file's place (a FIFO, a link, a directory) is neither read nor replaced.
    const std::optional<std::string> bytes =
        refusedKind.empty() ? engine::FileUtils::readWholeFile(path, kReadLimit) : std::nullopt;
    const FileState state = bytes ? readImage(*bytes) : FileState::Unreadable;
    if (state == FileState::Sound) return;
    if (!refusedKind.empty()) {
        StorageNotices::getInstance().refusedFile("The statistics file", path, refusedKind);
    } else if (engine::FileUtils::isFileExist(path)) {
        // A damaged file is kept as it was for inspection, before anything replaces it.
        setAsideDamagedFile(path);
        if (state == FileState::Repaired) {
            StorageNotices::getInstance().post(
                {kDamagedTitle, StorageNotices::damagedFileText("Part of the statistics file", m_setAsidePath,
                                                                "the rest was kept")});
            // What could be read takes the damaged file's place at once.
            if (!m_setAsidePath.empty()) saveData();
            return;
        }
        StorageNotices::getInstance().post(
            {kDamagedTitle, StorageNotices::damagedFileText("The statistics file", m_setAsidePath,
                                                            "new statistics were started")});
    }
    // No file, or nothing of it could be read: start afresh.
    m_challengeDate.clear();
    m_challengeValue = 0;
    m_lastScoreInStatisticScene = 0;
    m_startDate = dateTextOf(now);
    resetData(now);
}

void StatisticData::setAsideDamagedFile(const std::string& path) {
    for (int attempt = 1; attempt < 100; ++attempt) {
        std::string aside = path + ".damaged";
        if (attempt > 1) {
            aside += '-';
            aside += std::to_string(attempt);
        }
        if (engine::FileUtils::isFileExist(aside)) continue;
        if (engine::FileUtils::renameFile(path, aside)) m_setAsidePath = aside;
        return;
    }
}

bool StatisticData::saveData() const {
    return engine::SaveWriter::getInstance().writeFile(getFilePath(), encode());
}

bool StatisticData::isExistFile() const {
    return engine::FileUtils::isFileExist(getFilePath());
}

void StatisticData::deleteFile() const {
    engine::FileUtils::removeFile(getFilePath());
}

std::string StatisticData::encode() const {
    std::string out;
    out.reserve(kFileSize);
    for (int k = 0; k < kDayCount; ++k) {
        putDate(out, m_dates[k]);
        putInt64(out, m_scores[k]);
    }
    putDate(out, m_challengeDate);
    putInt64(out, m_challengeValue);
    putInt64(out, m_lastScoreInStatisticScene);
    putDate(out, m_startDate);
    return out;
}

bool StatisticData::decode(std::string_view bytes) {
    return readImage(bytes) != FileState::Unreadable;
}

StatisticData::FileState StatisticData::readImage(std::string_view bytes) {
    // Record k lies k days before record 0, so every readable record's date names the newest day;
    // the day most of them name dates every record, and a damaged date is restored from the others.
    std::array<std::optional<std::int64_t>, kDayCount> newestNamed;
    std::array<std::int64_t, kDayCount> scores{};
    std::map<std::int64_t, int> votes;
    int readable = 0;
    for (int k = 0; k < kDayCount; ++k) {
        const std::size_t offset = static_cast<std::size_t>(k) * kRecordSize;
        if (offset + kRecordSize > bytes.size()) break; // cut off: the older records are lost
        scores[k] = getInt64(bytes, offset + kDateFieldSize);
        const std::optional<std::string> text = getDate(bytes, offset);
        const std::optional<Day> day = text ? writtenDayOf(*text) : std::nullopt;
        if (!day) continue;
        newestNamed[k] = dayNumber(*day) + k;
        ++votes[*newestNamed[k]];
        ++readable;
    }
    const auto most = std::max_element(votes.begin(), votes.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    // Without a clear majority the dates cannot be told: nothing is taken.
    if (most == votes.end() || 2 * most->second <= readable) return FileState::Unreadable;
    const std::int64_t newest = most->first;

    bool repaired = bytes.size() < kFileSize;
    std::array<std::string, kDayCount> dates;
    for (int k = 0; k < kDayCount; ++k) {
        if (newestNamed[k] != newest) repaired = true;
        dates[k] = textOfDay(dayOfNumber(newest - k));
    }
    const std::size_t tail = kDayCount * kRecordSize;
    const auto int64At = [&](std::size_t offset) {
        if (offset + 8 > bytes.size()) return std::int64_t{0};
        return getInt64(bytes, offset);
    };
    std::optional<std::string> challengeDate = getDate(bytes, tail);
    if (!challengeDate || (!challengeDate->empty() && !writtenDayOf(*challengeDate))) {
        // A new target is drawn today.
        challengeDate = std::string();
        repaired = true;
    }
    std::optional<std::string> startDate = getDate(bytes, tail + kDateFieldSize + 16);
    if (!startDate || !writtenDayOf(*startDate)) {
        // The day of the oldest score: the records before the start hold nothing, so every score
        // still counts in the averages.
        int oldest = 0;
        for (int k = 0; k < kDayCount; ++k)
            if (scores[k] != 0) oldest = k;
        startDate = dates[oldest];
        repaired = true;
    }
    m_dates = std::move(dates);
    m_scores = scores;
    m_challengeDate = std::move(*challengeDate);
    m_challengeValue = int64At(tail + kDateFieldSize);
    m_lastScoreInStatisticScene = int64At(tail + kDateFieldSize + 8);
    m_startDate = std::move(*startDate);
    return repaired ? FileState::Repaired : FileState::Sound;
}

} // namespace storage
