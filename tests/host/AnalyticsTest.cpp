// GAManager and the analytics catalogue: which event reaches the host for each call.

#include "RecordingBackend.h"

#include "host/AnalyticsCatalogue.h"
#include "host/GAManager.h"
#include "host/HostCallBridge.h"
#include "host/HostSettings.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Drives GAManager against a recording backend and reads the recorded host calls back as category,
// action and value. SetUp installs the backend in the static bridge and TearDown takes it out
// again, so the bridge holds no pointer to a destroyed fixture. The recording grows through a
// whole test, so a test that checks several calls one at a time has to clear it in between. The
// catalogue test needs no backend: it compares the constants with literal texts, so a changed name
// or order shows up as a failure.
class Analytics : public ::testing::Test {
protected:
    void SetUp() override { HostCallBridge::setBackend(&m_host); }
    void TearDown() override { HostCallBridge::setBackend(nullptr); }

    // The events sent so far as (category, action, value).
    std::vector<std::tuple<std::string, std::string, double>> events() const {
        std::vector<std::tuple<std::string, std::string, double>> out;
        for (const RecordedCall& call : m_host.calls) {
            // These checks are non-fatal because a fatal googletest assertion cannot be used in a
            // function that returns a value. A wrong class, method or signature is reported and
            // the conversion goes on.
            EXPECT_EQ(call.cls, HostSettings::hostBridgeClass());
            EXPECT_EQ(call.method, "googleTracking");
            EXPECT_EQ(call.signature, "(Ljava/lang/String;Ljava/lang/String;D)V");
            // A missing argument makes at() throw and an argument of another type makes std::get
            // throw, so a malformed call ends the test instead of yielding a wrong triple.
            out.emplace_back(std::get<std::string>(call.args.at(0)), std::get<std::string>(call.args.at(1)),
                             std::get<double>(call.args.at(2)));
        }
        return out;
    }

    RecordingBackend m_host;
};

TEST_F(Analytics, EventIsPassedOnAsItIs) {
    GAManager::getInstance()->trackingEvent("UX", "Pause_Btn_Resume", 1.0);
    // The extra parentheses keep the commas of the braced list from being read as macro arguments,
    // and decltype supplies the vector type without spelling it out.
    EXPECT_EQ(events(), (decltype(events()){{"UX", "Pause_Btn_Resume", 1.0}}));
    EXPECT_EQ(GAManager::getInstance(), GAManager::getInstance());
}

TEST_F(Analytics, ScoreEventsGoUnderTheBucketOfTheScore) {
    // The boundary lies between 500 and 501: 500 still counts as below, 501 opens the next bucket.
    // Neither bucket has an outer limit, so negative scores fall into the lower one, and 5000 and
    // the largest 64-bit value into the upper one, whatever its name says.
    const std::pair<std::int64_t, const char*> cases[] = {
        {std::numeric_limits<std::int64_t>::min(), "GO_Below_500"},
        {-1, "GO_Below_500"},
        {0, "GO_Below_500"},
        {500, "GO_Below_500"},
        {501, "GO_500_1000"},
        {1000, "GO_500_1000"},
        {5000, "GO_500_1000"},
        {std::numeric_limits<std::int64_t>::max(), "GO_500_1000"},
    };
    for (const auto& [score, bucket] : cases) {
        // Without this, events() would also return the calls of the earlier rows, and the
        // comparison with a single event would fail from the second row on.
        m_host.calls.clear();
        GAManager::getInstance()->trackingScoreWithEvent(score, "OOM_Btn_Replay", 1.0);
        EXPECT_EQ(events(), (decltype(events()){{bucket, "OOM_Btn_Replay", 1.0}})) << score;
    }
}

TEST_F(Analytics, PlayCountIsSentOnEveryTenthPlayOnly) {
    // Being a multiple of ten is not enough: -10 and 0 are divisible by ten yet send nothing. Of
    // the ten counts, 10, 20 and 100 get through, each as the value of an event with an empty
    // action.
    for (const std::int64_t count : {-10, 0, 1, 9, 10, 11, 19, 20, 21, 100})
        GAManager::getInstance()->trackingPlayedTimes(count);
    EXPECT_EQ(events(),
              (decltype(events()){
                  {"Played_Times", "", 10.0}, {"Played_Times", "", 20.0}, {"Played_Times", "", 100.0}}));
}

TEST_F(Analytics, ScreenViewsMakeNoHostCall) {
    GAManager::getInstance()->trackingScreen(std::string(GAScreen::MainScreen));
    GAManager::getInstance()->trackingScreen(std::string(GAScreen::PlayScreen));
    EXPECT_TRUE(m_host.calls.empty());
}

TEST(AnalyticsCatalogue, NamesAreTheOnesTheReportsAreKeyedOn) {
    // Copying into a vector lets one comparison check the number, the spelling and the order of
    // the entries, so adding or moving an action means editing this list as well.
    const std::vector<std::string_view> ux(GAAction::kUxActions.begin(), GAAction::kUxActions.end());
    EXPECT_EQ(ux, (std::vector<std::string_view>{"MenuScene_Btn_Classic",
                                                 "MenuScene_Btn_Rate",
                                                 "MenuScene_Btn_Share",
                                                 "MenuScene_Btn_Setting",
                                                 "QuitPopup_Btn_No",
                                                 "QuitPopup_Btn_Yes",
                                                 "GameScene_Btn_Pause",
                                                 "OOM_Btn_Replay",
                                                 "OOM_Btn_Rate",
                                                 "OOM_Btn_Leaderboard",
                                                 "OOM_Btn_Share",
                                                 "Rate_Btn_Close",
                                                 "Rate_Btn_Rate",
                                                 "KeepPlaying_Btn_Close",
                                                 "KeepPlaying_Btn_WatchVideo",
                                                 "Pause_Btn_Resume",
                                                 "Pause_Btn_Replay",
                                                 "Pause_Toggle_Sound",
                                                 "Pause_Toggle_Music",
                                                 "Pause_Toggle_Notification",
                                                 "PopupPause_Btn_Share",
                                                 "Setting_Toggle_Sound"}));
    // A set drops duplicates, so the two sizes agree only when the entries are all different.
    EXPECT_EQ(std::set<std::string_view>(ux.begin(), ux.end()).size(), ux.size())
        << "an action is listed twice";

    // Every score event follows a "UX" event of the same action; the game-over rate button has none.
    const std::vector<std::string_view> scored(GAAction::kScoreEventActions.begin(),
                                               GAAction::kScoreEventActions.end());
    EXPECT_EQ(scored, (std::vector<std::string_view>{"OOM_Btn_Replay", "OOM_Btn_Leaderboard", "OOM_Btn_Share",
                                                     "Rate_Btn_Close", "Rate_Btn_Rate"}));
    // Catches a score action that was added or renamed without its counterpart in the longer list.
    for (const std::string_view action : scored)
        EXPECT_NE(std::find(ux.begin(), ux.end(), action), ux.end()) << action;

    // The constant's identifier and its text can differ: PlayedTimes is the empty action seen in
    // the play count test, and the screen names contain a space.
    const std::pair<std::string_view, std::string_view> names[] = {
        {GACategory::UX, "UX"},
        {GACategory::GO_Below_500, "GO_Below_500"},
        {GACategory::GO_500_1000, "GO_500_1000"},
        {GACategory::Played_Times, "Played_Times"},
        {GAAction::PlayedTimes, ""},
        {GAAction::Promote_ClickInhouseBanner, "Promote_ClickInhouseBanner"},
        {GAScreen::MainScreen, "Main Screen"},
        {GAScreen::PlayScreen, "Play Screen"},
    };
    for (const auto& [name, text] : names)
        EXPECT_EQ(name, text);
}

} // namespace
