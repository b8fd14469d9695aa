#include "tests/support/StatisticFixture.h"

#include "engine/base/Singleton.h"
#include "storage/StatisticData.h"

#include <random>
#include <string>

namespace qbp_test {

namespace {

storage::StatisticData* statistics() {
    return engine::Singleton<storage::StatisticData>::getInstance();
}

// Where the challenge's target sits in the file image: after the day records and the challenge date.
constexpr std::size_t kTargetOffset =
    storage::StatisticData::kDayCount * (storage::StatisticData::kDateFieldSize + 8) +
    storage::StatisticData::kDateFieldSize;

} // namespace

std::time_t fixedNow() {
    std::tm noon{};
    noon.tm_year = 126;
    noon.tm_mon = 11;
    noon.tm_mday = 24;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    return std::mktime(&noon);
}

void fixStatisticClock() {
    storage::StatisticData::setClock([] { return kFixedNow; });
}

void releaseStatisticClock() {
    storage::StatisticData::setClock({});
}

void setChallenge(int target, int today, int last) {
    storage::StatisticData* data = statistics();
    data->applyScore(kFixedNow, today - data->todayScore());
    data->todayChallengeValue(kFixedNow); // dates the challenge today
    std::string image = data->encode();
    auto value = static_cast<std::uint64_t>(target);
    for (int k = 0; k < 8; ++k)
        image[kTargetOffset + k] = static_cast<char>((value >> (8 * k)) & 0xff);
    data->decode(image);
    data->setLastScoreInStatisticScene(last); // saves
}

void seedYearOfScores(std::uint32_t seed) {
    std::mt19937 draw(seed);
    std::uniform_int_distribution<int> score(0, 4000);
    storage::StatisticData* data = statistics();
    // The records start afresh a year back and roll forward day by day.
    data->resetData(kFixedNow - static_cast<std::time_t>(364) * 86400);
    for (int daysBack = 364; daysBack >= 0; --daysBack) {
        const int value = score(draw);
        // About one day in eight without a game.
        if (value < 500) continue;
        data->applyScore(kFixedNow - static_cast<std::time_t>(daysBack) * 86400, value);
    }
    // The statistics began with the oldest record, so the averages count the whole year.
    std::string image = data->encode();
    constexpr std::size_t kRecord = storage::StatisticData::kDateFieldSize + 8;
    constexpr std::size_t kStartOffset = kTargetOffset + 16;
    image.replace(kStartOffset, storage::StatisticData::kDateFieldSize,
                  image.substr((storage::StatisticData::kDayCount - 1) * kRecord,
                               storage::StatisticData::kDateFieldSize));
    data->decode(image);
    data->saveData();
}

} // namespace qbp_test
