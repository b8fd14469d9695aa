// The desktop host answering the game's host calls, driven through NativeUtils as the game drives it.

#include "desktop/host/DesktopHost.h"
#include "engine/base/FileUtils.h"

#include "host/FacebookAgent.h"
#include "host/HostCallBridge.h"
#include "host/HostSettings.h"
#include "host/NativeUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// 1777636800 s is 20574.5 days of 86400 s since the Unix epoch, hence noon. The host's wall clock
// is fixed at this value, so leaderboard entries and log lines can be compared whole, time
// included.
constexpr std::int64_t kNoon = 1777636800; // 2026-05-01T12:00:00Z

// A file that cannot be opened gives an empty list, since the first getline fails. The newline
// that ends the last line adds no empty entry, so the size equals the number of lines written.
std::vector<std::string> readLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Gives each test its own temporary directory and a host wired to the fixture. A call runs from
// NativeUtils through HostCallBridge to m_host, and the host reaches back through the option
// callbacks into the members below. Those callbacks capture this and read the members when called,
// so a test can change m_now, m_storedBest or m_clipboardWorks without restarting the host.
class DesktopHostTest : public ::testing::Test {
protected:
    // mkdtemp rewrites the six X characters in place, so the pattern has to be a mutable string. A
    // failed ASSERT leaves SetUp before start(), and no host is then built on an empty root. The
    // data directory itself is not created here.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qbp-desktop-host-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_dataDir = m_root / "data";
        // The drain takes no host or agent, so a result still queued by an earlier test would
        // reach the callback this test sets. Emptying the queue first keeps the tests independent.
        FacebookAgent::drainShareResults();
        start();
    }

    // The bridge gets its raw pointer from m_host, so it is detached before the host is destroyed.
    // The share callback is dropped because tests set lambdas that refer to their own local
    // variables, which are gone by now. remove_all takes an error_code so that a failed cleanup
    // does not throw.
    void TearDown() override {
        HostCallBridge::setBackend(nullptr);
        m_host.reset();
        FacebookAgent::getInstance()->setOnShareFinished(nullptr);
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

    // (Re)starts the host on the data directory, as a new launch of the program would.
    void start(RewardVideoMode mode = RewardVideoMode::Completed, double videoSeconds = 0.0) {
        // Same order as in TearDown: the bridge lets go, then the old host dies, and then the new
        // one opens the data directory. Host state that survives a start() must therefore have
        // come from disk. The fixture's clipboard, notices and clock are not reset, so tests clear
        // m_notices themselves where it matters.
        HostCallBridge::setBackend(nullptr);
        m_host.reset();
        DesktopHostOptions options;
        options.dataDir = m_dataDir;
        // The text is recorded even when the answer is a refusal.
        options.setClipboard = [this](const std::string& text) {
            m_clipboard.push_back(text);
            return m_clipboardWorks;
        };
        // Time passes when a test adds to m_now, so a 30 s video needs no waiting.
        options.clock = [this] { return m_now; };
        options.wallClock = [] { return kNoon; };
        // Title and text are joined as "title: text", which is the form the expectations use, such
        // as "Leaderboard: 1. 901\n".
        options.showNotice = [this](const std::string& title, const std::string& text) {
            m_notices.push_back(title + ": " + text);
        };
        options.videoMode = mode;
        options.videoSeconds = videoSeconds;
        // Read through a callback at the time the host asks, so a best set after start() is seen
        // by the next sign-in.
        options.storedBest = [this] { return m_storedBest; };
        options.bestLeaderboard = HostSettings::leaderboardIdentifier();
        // The options are moved into the host and must not be used after this line.
        m_host = std::make_unique<DesktopHost>(std::move(options));
        HostCallBridge::setBackend(m_host.get());
    }

    std::filesystem::path m_root;
    std::filesystem::path m_dataDir;
    std::unique_ptr<DesktopHost> m_host;
    // Seconds on the host's clock. Tests add to it and compare differences, so the starting value
    // has no meaning of its own.
    double m_now = 100.0;
    std::vector<std::string> m_clipboard;
    bool m_clipboardWorks = true; // what the clipboard answers
    std::vector<std::string> m_notices;
    std::int64_t m_storedBest = 0; // the game's best score, as the host reads it
};

// Runs each mode with and without playing time on a fresh host. A 30 s video is still running at
// the first check, 0.1 s in, and is over at the second, 30.1 s in; the spare 0.1 s keeps rounding
// out of the result. With 0 s both checks fall at the same moment.
TEST_F(DesktopHostTest, RewardedVideoAnswersAsItsModeSays) {
    struct Case {
        const char* name;
        RewardVideoMode mode;
        double seconds;
        bool loaded;
        bool completedAtCheck; // 0.1 s after the button, when the game asks
        bool completedAtEnd;
    };
    const Case cases[] = {
        {"completed at once", RewardVideoMode::Completed, 0.0, true, true, true},
        {"completed after playing", RewardVideoMode::Completed, 30.0, true, false, true},
        {"closed early", RewardVideoMode::NotCompleted, 0.0, true, false, false},
        {"closed early after playing", RewardVideoMode::NotCompleted, 30.0, true, false, false},
        {"none loaded", RewardVideoMode::NotLoaded, 0.0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host per case, so the outcome of the previous case cannot satisfy the check made
        // before anything is shown.
        start(c.mode, c.seconds);
        EXPECT_EQ(NativeUtils::isRewardVideoAdsLoaded(), c.loaded);
        EXPECT_FALSE(NativeUtils::isRewardVideoAdsCompleted()) << "nothing has been watched yet";
        NativeUtils::showRewardVideoAds();
        m_now += 0.1;
        EXPECT_EQ(NativeUtils::isRewardVideoAdsCompleted(), c.completedAtCheck);
        m_now += c.seconds;
        EXPECT_EQ(NativeUtils::isRewardVideoAdsCompleted(), c.completedAtEnd);
        EXPECT_EQ(NativeUtils::isRewardVideoAdsLoaded(), c.loaded)
            << "the next video is ready after one ends";
    }
}

// The video starts at 100 and ends at 110. If the second call, at 105, had restarted it, it would
// end at 115 and the check at 110 would fail. These sums are exact in a double, so the check also
// shows that the end instant itself counts as finished.
TEST_F(DesktopHostTest, VideoIsBusyWhilePlayingAndEachShowingStartsAfresh) {
    start(RewardVideoMode::Completed, 10.0);
    NativeUtils::showRewardVideoAds();
    m_now += 5.0;
    EXPECT_FALSE(NativeUtils::isRewardVideoAdsLoaded()) << "one is playing";
    NativeUtils::showRewardVideoAds(); // ignored while playing: the running one still ends at 10 s
    m_now += 5.0;
    EXPECT_TRUE(NativeUtils::isRewardVideoAdsCompleted());

    // The mode is changed on the running host, without a start(), and takes effect at the next
    // showing.
    m_host->rewardedVideo().setMode(RewardVideoMode::NotCompleted);
    NativeUtils::showRewardVideoAds();
    m_now += 10.0;
    EXPECT_FALSE(NativeUtils::isRewardVideoAdsCompleted()) << "a new video's outcome replaces the last one";
    // Calls are counted as they arrive, so the one ignored during playback is included.
    EXPECT_EQ(m_host->callCount("showRewardVideoAds"), 3);
}

// A score submitted while signed out is dropped; what reaches the board at sign-in is the stored
// best, read through storedBest. If the dropped submission were replayed as well, 901 would stand
// there twice.
TEST_F(DesktopHostTest, SigningInPutsTheBestMadeWhileSignedOutOnTheBoardOnce) {
    const std::string board = HostSettings::leaderboardIdentifier();
    m_storedBest = 901;
    NativeUtils::submitScore(board, 901); // the game over of that best, signed out
    NativeUtils::signIn();
    const std::vector<LeaderboardEntry> best = {{901, kNoon}};
    EXPECT_EQ(m_host->store().getLeaderboard(board), best);
    // Signing in gives a notice of its own, which has to go before the list's text is compared.
    m_notices.clear();
    NativeUtils::showLeaderboard(board);
    EXPECT_EQ(m_notices, std::vector<std::string>{"Leaderboard: 1. 901\n"});

    // Signing in again, or after a launch, adds no second copy of a best the board holds.
    m_host->signOut();
    // Two ways to a duplicate are tried: signing in again on the same host, and signing in on a
    // host that has read the board back from disk.
    NativeUtils::signIn();
    start();
    m_host->signOut();
    NativeUtils::signIn();
    EXPECT_EQ(m_host->store().getLeaderboard(board), best);

    // A higher best made while signed out goes on top; the other boards and a best of 0 stay out.
    m_host->signOut();
    // 1500 is not on the board yet, so signing in adds it above the 901 that is kept.
    m_storedBest = 1500;
    NativeUtils::signIn();
    const std::vector<LeaderboardEntry> both = {{1500, kNoon}, {901, kNoon}};
    EXPECT_EQ(m_host->store().getLeaderboard(board), both);
    EXPECT_TRUE(m_host->store().getLeaderboard("other").empty());
}

// m_storedBest is still 0 here, which counts as having no best: the sign-in succeeds and the board
// stays empty.
TEST_F(DesktopHostTest, SigningInWithoutABestSubmitsNothing) {
    NativeUtils::signIn();
    EXPECT_TRUE(NativeUtils::isSignedIn());
    EXPECT_TRUE(m_host->store().getLeaderboard(HostSettings::leaderboardIdentifier()).empty());
}

TEST_F(DesktopHostTest, SignInAndLeaderboardAreKeptBetweenLaunches) {
    const std::string board = HostSettings::leaderboardIdentifier();
    EXPECT_FALSE(NativeUtils::isSignedIn());
    // 999 is missing from the expected list further down too, so it is not held back and entered
    // after the sign-in.
    NativeUtils::submitScore(board, 999);
    EXPECT_TRUE(m_host->store().getLeaderboard(board).empty()) << "not signed in: no entry";

    NativeUtils::signIn();
    EXPECT_TRUE(NativeUtils::isSignedIn());
    EXPECT_EQ(m_notices, std::vector<std::string>{std::string("Leaderboard: ") + DesktopHost::kSignedIn});
    m_notices.clear();
    // Out of order and with 1200 twice: the board sorts from high to low and keeps equal scores
    // that were submitted separately, unlike the best carried over at sign-in.
    for (const std::int64_t score : {300, 1200, 800, 1200})
        NativeUtils::submitScore(board, score);
    NativeUtils::submitScore("other", 5);

    start();
    EXPECT_TRUE(NativeUtils::isSignedIn());
    const std::vector<LeaderboardEntry> expected = {{1200, kNoon}, {1200, kNoon}, {800, kNoon}, {300, kNoon}};
    EXPECT_EQ(m_host->store().getLeaderboard(board), expected);
    EXPECT_EQ(m_host->store().getLeaderboard("other"), (std::vector<LeaderboardEntry>{{5, kNoon}}));

    NativeUtils::showLeaderboard(board);
    // A board without entries still answers with a notice, so the player's tap is not met with
    // silence.
    NativeUtils::showLeaderboard("never");
    EXPECT_EQ(m_notices, (std::vector<std::string>{"Leaderboard: 1. 1200\n2. 1200\n3. 800\n4. 300\n",
                                                   "Leaderboard: No scores yet."}));
    // Signing out is saved like signing in, so the next start() finds the player signed out.
    m_host->signOut();
    start();
    EXPECT_FALSE(NativeUtils::isSignedIn());
    m_host->signIn(); // as the desktop program does when told to start signed in
    EXPECT_TRUE(NativeUtils::isSignedIn());
}

// Scores arrive in rising order, 10 to 150, so each one enters at the top and pushes the lowest
// out once the board is full. What remains runs from 150 down to 60, ten entries.
TEST_F(DesktopHostTest, LeaderboardKeepsTheBestScoresOnly) {
    NativeUtils::signIn();
    for (std::int64_t score = 1; score <= 15; ++score)
        NativeUtils::submitScore("b", score * 10);
    const std::vector<LeaderboardEntry> kept = m_host->store().getLeaderboard("b");
    // An ASSERT, because front() and back() on an empty list would be undefined behaviour.
    ASSERT_EQ(kept.size(), DesktopHostStore::kLeaderboardSize);
    EXPECT_EQ(kept.front().score, 150);
    EXPECT_EQ(kept.back().score, 60);
}

// Each value is read back after a start(), so it has to come from the file. Turning the switch on
// again shows that a saved "off" can be overwritten.
TEST_F(DesktopHostTest, NotificationSwitchIsRemembered) {
    EXPECT_TRUE(NativeUtils::isEnableLocalNotification()) << "on until the player turns it off";
    NativeUtils::setEnableLocalNotification(false);
    EXPECT_FALSE(NativeUtils::isEnableLocalNotification());
    start();
    EXPECT_FALSE(NativeUtils::isEnableLocalNotification());
    NativeUtils::setEnableLocalNotification(true);
    start();
    EXPECT_TRUE(NativeUtils::isEnableLocalNotification());
}

TEST_F(DesktopHostTest, EveryAnalyticsEventIsOneEscapedJsonLine) {
    NativeUtils::googleTracking("UX", "Pause_Btn_Resume", 1.0);
    NativeUtils::googleTracking("Played_Times", "", 20.0);
    NativeUtils::googleTracking("say \"hi\"\\", "two\nlines\t\x01 caf\xC3\xA9 \xF0\x9F\x8E\x89", 0.5);
    // 0xFF cannot occur in UTF-8 and is replaced by U+FFFD, the bytes EF BF BD. JSON has no form
    // for NaN, so the value becomes null and the line stays parseable.
    NativeUtils::googleTracking("bad \xFF byte", "x", std::nan(""));
    const std::vector<std::string> expected = {
        R"({"category":"UX","action":"Pause_Btn_Resume","value":1.0,"time":"2026-05-01T12:00:00Z"})",
        R"({"category":"Played_Times","action":"","value":20.0,"time":"2026-05-01T12:00:00Z"})",
        "{\"category\":\"say \\\"hi\\\"\\\\\",\"action\":\"two\\nlines\\t\\u0001 caf\xC3\xA9 "
        "\xF0\x9F\x8E\x89\","
        "\"value\":0.5,\"time\":\"2026-05-01T12:00:00Z\"}",
        "{\"category\":\"bad \xEF\xBF\xBD "
        "byte\",\"action\":\"x\",\"value\":null,\"time\":\"2026-05-01T12:00:00Z\"}",
    };
    EXPECT_EQ(m_host->analyticsLogPath(), m_dataDir / "analytics.log");
    // A newline written raw would split its event over two lines, so comparing whole lists also
    // checks that there is one line per event.
    EXPECT_EQ(readLines(m_host->analyticsLogPath()), expected);

    start();
    NativeUtils::googleTracking("UX", "Rate_Btn_Rate", 1.0);
    EXPECT_EQ(readLines(m_host->analyticsLogPath()).size(), 5U) << "a new launch appends";
}

TEST_F(DesktopHostTest, ShareCopiesTheTextTellsThePlayerAndReportsTheOutcome) {
    std::vector<bool> results;
    FacebookAgent::getInstance()->setOnShareFinished([&](bool shared) { results.push_back(shared); });
    // The text goes to the clipboard; the title does not.
    NativeUtils::showShareDialog("Best New Brain Puzzle 2019!", "I'm reach 1200 points.");
    EXPECT_EQ(m_clipboard, (std::vector<std::string>{"I'm reach 1200 points."}));
    EXPECT_EQ(m_notices, (std::vector<std::string>{std::string("Share: ") + DesktopHost::kShareCopied}));
    EXPECT_TRUE(results.empty()) << "reported on the next frame";
    FacebookAgent::drainShareResults();
    EXPECT_EQ(results, (std::vector<bool>{true}));

    // A clipboard that refuses the text: the player is told, and the share failed.
    m_clipboardWorks = false;
    FacebookAgent::getInstance()->setOnShareFinished([&](bool shared) { results.push_back(shared); });
    NativeUtils::showShareDialog("t", "text");
    ASSERT_EQ(m_notices.size(), 2U);
    EXPECT_EQ(m_notices[1], std::string("Share: ") + DesktopHost::kShareNotCopied);
    FacebookAgent::drainShareResults();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

// A second host with nothing but a data directory set: a missing clipboard counts as a failed
// share and not as an error. m_host stays alive meanwhile but is detached from the bridge.
TEST_F(DesktopHostTest, ShareWithoutClipboardReportsFailure) {
    HostCallBridge::setBackend(nullptr);
    DesktopHostOptions options;
    options.dataDir = m_dataDir;
    DesktopHost bare(std::move(options));
    HostCallBridge::setBackend(&bare);
    std::vector<bool> results;
    FacebookAgent::getInstance()->setOnShareFinished([&](bool shared) { results.push_back(shared); });
    NativeUtils::showShareDialog("t", "text");
    NativeUtils::rateApp(); // no notice sink: nothing to show, nothing breaks
    FacebookAgent::drainShareResults();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    // bare is a local and dies when the test returns, before TearDown runs, so the bridge must let
    // go of it here.
    HostCallBridge::setBackend(nullptr);
}

// Banner and in-house advertisement each have a shown state that the hide call clears. The
// full-screen one is checked by its count, kept under the host's method name showInterstitialAd
// and not the name NativeUtils uses.
TEST_F(DesktopHostTest, AdvertisingStateFollowsTheCalls) {
    NativeUtils::showAd();
    NativeUtils::showInHouseAd();
    NativeUtils::showFullScreenAd();
    NativeUtils::showFullScreenAd();
    EXPECT_TRUE(m_host->isBannerShown());
    EXPECT_TRUE(m_host->isInHouseAdShown());
    NativeUtils::hideAd();
    NativeUtils::hideInHouseAd();
    EXPECT_FALSE(m_host->isBannerShown());
    EXPECT_FALSE(m_host->isInHouseAdShown());
    EXPECT_EQ(m_host->callCount("showInterstitialAd"), 2);
    NativeUtils::rateApp();
    NativeUtils::openPackageGame("com.example.other");
    EXPECT_EQ(m_notices.size(), 2U);
    EXPECT_NE(m_notices[1].find("com.example.other"), std::string::npos);
}

TEST_F(DesktopHostTest, HostWithASubsetOfMethodsSkipsTheRest) {
    m_host->handlers().retainMethods({"gameServicesSignIn", "isRewardVideoAdsLoaded"});
    EXPECT_EQ(m_host->handlers().size(), 2U);
    // The sign-in handler was retained and does its work, as the store shows. The query's handler
    // was removed, so the game hears false although the player is signed in.
    NativeUtils::signIn();
    EXPECT_FALSE(NativeUtils::isSignedIn()) << "the query is missing: false";
    EXPECT_TRUE(m_host->store().getSignedIn());
    EXPECT_TRUE(NativeUtils::isRewardVideoAdsLoaded());
    // Without its handler the call starts no video, so there is no outcome to report.
    NativeUtils::showRewardVideoAds();
    EXPECT_FALSE(NativeUtils::isRewardVideoAdsCompleted());
    NativeUtils::googleTracking("UX", "x", 1.0);
    EXPECT_FALSE(std::filesystem::exists(m_host->analyticsLogPath()));

    // A handler can be replaced to answer as a test needs.
    m_host->handlers().set("isSignedIn", "()Z", [](auto) { return HostCallResult{true, true}; });
    EXPECT_TRUE(NativeUtils::isSignedIn());
    // The same method under another signature is another entry.
    EXPECT_FALSE(HostCallBridge::jniCommonBoolCall("gameServicesSignIn", HostSettings::hostBridgeClass()));
}

// Covers text that is not JSON, JSON of the wrong shape and single fields of the wrong type. In
// the fourth text "yes" and 0 are not booleans and no score is a whole number, so the defaults
// stand and board "b" stays empty.
TEST_F(DesktopHostTest, DamagedStateFileWithoutALastGoodCopyKeepsWhatCanBeRead) {
    const std::filesystem::path state = m_dataDir / "desktop_host.json";
    // The check after the loop relies on the last entry staying last: its signedIn is sound while
    // its leaderboards field is not.
    const char* const damaged[] = {
        "",
        "not json",
        "[1,2]",
        R"({"signedIn":"yes","notifications":0,"leaderboards":{"b":[{"score":"10"},7,{"score":5.5}]}})",
        R"({"signedIn":true,"leaderboards":[]})",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Clearing the directory also removes the .damaged copy and any earlier good copy, so no
        // case can lean on the one before.
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before start() reads it.
        std::ofstream(state, std::ios::trunc) << text;
        start();
        EXPECT_TRUE(NativeUtils::isEnableLocalNotification());
        EXPECT_TRUE(m_host->store().getLeaderboard("b").empty());
        EXPECT_TRUE(m_host->takeStoreNotice().has_value()) << "a damaged file is said";
        EXPECT_EQ(engine::FileUtils::readWholeFile(state.string() + ".damaged"), text)
            << "and kept as it was";
    }
    EXPECT_TRUE(NativeUtils::isSignedIn()) << "the fields that are sound are read";
}

// Each case is refused for one reason. The padded file is sound JSON that the added spaces push
// past kReadLimit, and the last one is small but wraps its object in kDepthLimit arrays, one level
// more than the limit in total.
TEST_F(DesktopHostTest, OversizedOrDeeplyNestedStateFileIsNotParsed) {
    const std::filesystem::path state = m_dataDir / "desktop_host.json";
    const std::string sound = R"({"signedIn":true,"leaderboards":{"b":[{"score":7,"time":1}]}})";
    // 100 MB of "[" once cost gigabytes of memory; now neither file is read past its bound.
    const std::string cases[] = {
        std::string(100u << 20, '['),
        sound + std::string(DesktopHostStore::kReadLimit, ' '),
        std::string(DesktopHostStore::kDepthLimit, '[') + "{\"signedIn\":true}" +
            std::string(DesktopHostStore::kDepthLimit, ']'),
    };
    for (const std::string& text : cases) {
        std::filesystem::remove_all(m_dataDir);
        std::filesystem::create_directories(m_dataDir);
        std::ofstream(state, std::ios::binary | std::ios::trunc) << text;
        start();
        // The message gives the size, since printing the text itself could mean 100 MB of output.
        EXPECT_FALSE(NativeUtils::isSignedIn()) << text.size();
        EXPECT_TRUE(m_host->store().getLeaderboard("b").empty()) << text.size();
    }
    // Brackets inside strings are text, not nesting: a sound file with them is read.
    std::ofstream(state, std::ios::trunc)
        << R"({"signedIn":true,"leaderboards":{")" << std::string(100, '[') << R"(":[{"score":7}]}})";
    start();
    EXPECT_TRUE(NativeUtils::isSignedIn());
    // The entry carries no time, and it is still accepted.
    EXPECT_EQ(m_host->store().getLeaderboard(std::string(100, '[')).size(), 1u);
}

// The switch and the sign-in must work from memory when saving fails, and the log line may be lost
// without an error reaching the game.
TEST_F(DesktopHostTest, UnwritableDataDirectoryDoesNotStopTheGame) {
    // The data directory's place is taken by a file: nothing can be saved, every call still answers.
    std::ofstream(m_root / "file") << "x";
    m_dataDir = m_root / "file";
    start();
    NativeUtils::signIn();
    EXPECT_TRUE(NativeUtils::isSignedIn()) << "kept for this launch";
    NativeUtils::googleTracking("UX", "x", 1.0);
    NativeUtils::setEnableLocalNotification(false);
    EXPECT_FALSE(NativeUtils::isEnableLocalNotification());
}

} // namespace
