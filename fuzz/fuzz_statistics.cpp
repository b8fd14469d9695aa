// Feeds arbitrary bytes to the statistics file decoder, then rolls the records forward and reads
// every series, average and label from whatever it accepted. The first eight bytes give "now".
#include "storage/StatisticData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Directories that do not exist: loading finds no file, and nothing here saves. A successful decode
// replaces every field, so the instances are reused from one input to the next.
storage::StatisticData& statistics() {
    static storage::StatisticData instance("/nonexistent-qbp-fuzz/", 1'798'000'000);
    return instance;
}

storage::StatisticData& roundTrip() {
    static storage::StatisticData instance("/nonexistent-qbp-fuzz/", 1'798'000'000);
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    std::int64_t now = 0;
    std::memcpy(&now, data, 8);
    // Keep "now" within the years the C library's local time can express.
    now %= std::int64_t{1} << 40;
    const std::string_view image(reinterpret_cast<const char*>(data) + 8, size - 8);

    storage::StatisticData& stats = statistics();
    if (!stats.decode(image)) return 0;
    if (stats.encode().size() != storage::StatisticData::kFileSize) std::abort();
    stats.getYearStatisticData();
    stats.getMonthStatisticData();
    stats.weekAverage();
    stats.yearAverage();
    for (const std::string& date : stats.getDates())
        storage::StatisticData::getStringDateTimeShow(date, true, true, true);
    storage::StatisticData::getStringDateTimeShow(stats.getStartDate(), true, true, true);
    stats.applyScore(static_cast<std::time_t>(now), static_cast<std::int64_t>(size) << 40);
    stats.todayScore();
    stats.getWeekStatisticData();
    stats.monthAverage();
    // Whatever was accepted must survive its own file image.
    storage::StatisticData& copy = roundTrip();
    if (!copy.decode(stats.encode()) || copy.encode() != stats.encode()) std::abort();
    return 0;
}
