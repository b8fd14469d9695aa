/*
 * Calls desktop::runProgram inside the test process with an argument list and two string streams,
 * then checks the exit code, the text on each stream and what is left on disk. The codes expected
 * are 0 for a normal end, 2 for a bad command line, 1 for a refused resource folder and a named
 * constant for a data directory in use. Tests that run the program on a data directory give it a
 * random path and delete it afterwards, so saves do not carry over between them.
 */
#include "desktop/Program.h"

#include "desktop/DataDirLock.h"
#include "desktop/GameRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = desktop::runProgram(args, out, err);
    return {code, out.str(), err.str()};
}

// Only makes up a name and creates nothing. The command line test relies on this when it checks
// that the path still does not exist; a test that needs files there beforehand must create the
// directory itself.
std::filesystem::path freshDirectory() {
    std::random_device device;
    return std::filesystem::temp_directory_path() / ("qbp-program-" + std::to_string(device()));
}

TEST(Program, ABadCommandLinePrintsTheUsageAndExitsWithTwo) {
    const auto dataDir = freshDirectory();
    // In turn: an unknown option, a seed that is no number, two limits that exclude each other, a
    // line that is good up to its last word, and an option followed by another option instead of
    // its value. The fourth shows that nothing is acted on before the whole line has been parsed.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--bogus"},
          {"--seed", "x"},
          {"--frames", "3", "--seconds", "1"},
          {"--data-dir", dataDir.string(), "--headless", "--frames", "5", "--what"},
          {"--data-dir", "--headless", "--autoplay"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 2) << args.front();
        EXPECT_NE(r.err.find("Usage: quill-block-puzzle"), std::string::npos);
        EXPECT_TRUE(r.out.empty());
    }
    // Nothing else happened: no data directory was made.
    EXPECT_FALSE(std::filesystem::exists(dataDir));
}

TEST(Program, HelpAndVersionGoToStandardOutput) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--autoplay"), std::string::npos);
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(version.out.rfind("quill-block-puzzle ", 0), 0u);
}

TEST(Program, AResourceFolderWithoutTheGameIsRefused) {
    const auto dataDir = freshDirectory();
    const Outcome r =
        run({"--headless", "--frames", "2", "--resources", "/nonexistent", "--data-dir", dataDir.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("/nonexistent"), std::string::npos);
    std::filesystem::remove_all(dataDir);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Program, ASecondCopyOnADataDirInUseSaysSoAndLeavesTheSavesAlone) {
    const auto dataDir = freshDirectory();
    std::filesystem::create_directories(dataDir);
    const auto store = dataDir / "store.kv";
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before the program runs.
    std::ofstream(store, std::ios::binary) << "the first copy's saves";
    const std::vector<std::string> args = {"--headless", "--autoplay", "--seed", "5", "--data-dir",
                                           dataDir.string()};
    {
        // The lock lasts until the closing brace. It conflicts with a second one even within the
        // same process, which lets the test play both copies.
        const desktop::DataDirLock first(dataDir); // the copy already running
        ASSERT_EQ(first.getState(), desktop::DataDirLock::State::Held);
        const Outcome second = run(args);
        EXPECT_EQ(second.code, desktop::kAlreadyRunningExitCode);
        EXPECT_NE(second.err.find("already running with the data directory " + dataDir.string() + ". "),
                  std::string::npos)
            << second.err;
        EXPECT_TRUE(second.out.empty()) << second.out;
        EXPECT_EQ(readFile(store), "the first copy's saves");
        // The store must be the only entry: neither the lock held here nor the refused run may
        // leave a file in the directory.
        for (const auto& entry : std::filesystem::directory_iterator(dataDir))
            EXPECT_EQ(entry.path(), store);
        // Being refused must not release the first copy's lock, so a further attempt still finds
        // it held.
        EXPECT_EQ(desktop::DataDirLock(dataDir).getState(), desktop::DataDirLock::State::HeldByOther);
    }
    // Once the first copy has ended, the next one runs, and holds the directory only while it runs.
    const Outcome next = run(args);
    EXPECT_EQ(next.code, 0) << next.err;
    // This lock can be gained only if the run that just ended has given up its own.
    EXPECT_EQ(desktop::DataDirLock(dataDir).getState(), desktop::DataDirLock::State::Held);
    std::filesystem::remove_all(dataDir);
}

TEST(Program, AHeadlessBotGameEndsWithItsScoreAndFrames) {
    const auto dataDir = freshDirectory();
    const auto frames = dataDir / "frames";
    // No limit on frames or seconds is given, so the bot's game has to reach its own end; the
    // fixed seed is there to make the game repeatable.
    const Outcome r = run({"--headless", "--autoplay", "--seed", "7", "--data-dir", dataDir.string(),
                           "--screenshot-dir", frames.string(), "--screenshot-every", "600"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Final score: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(game over)"), std::string::npos) << r.out;
    std::size_t pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(frames)) {
        EXPECT_EQ(entry.path().extension(), ".png");
        ++pictures;
    }
    EXPECT_GE(pictures, 2u);
    // The number printed must agree with the files counted: with 3 pictures on disk the output has
    // to contain "3 frames saved".
    EXPECT_NE(r.out.find(std::to_string(pictures) + " frames saved"), std::string::npos) << r.out;
    std::filesystem::remove_all(dataDir);
}

} // namespace

namespace {

TEST(Program, TheWindowedGameRunsAndTheBotPlaysThroughIt) {
    // SDL's dummy drivers stand in for a display and a sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Both variables must be set before the run, because SDL reads them when it starts its video
    // and audio. The final 1 overrides values already in the environment, and they stay set for
    // the rest of this process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto dataDir = freshDirectory();
    // A first launch: the loading bar and the two scripted moves come before the first points.
    const Outcome r = run({"--data-dir", dataDir.string(), "--autoplay", "--seconds", "9", "--seed", "3"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Score: ", 0), 0u) << r.out;
    // "Score: " is 7 characters long, so the number starts at index 7; stol stops at the first
    // character that is not a digit, so "Score: 120" and a line break give 120.
    EXPECT_GT(std::stol(r.out.substr(7)), 0) << r.out; // the bot placed blocks through the window's input
    std::filesystem::remove_all(dataDir);
}

} // namespace
