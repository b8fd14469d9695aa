// The whole game, frame by frame: the program's seeded headless bot run from a first launch (the
// loading bar, the tutorial, the prepared first game with its line clears, the continue offer
// accepted and its video, the greying, the rate request and the summary, into the next game) writes
// the CRC-32 of every frame's pixels, and they must be the ones committed in
// tests/reference/whole-game/seed7-frame-hashes.txt. On drift the test names the first frame that
// differs and runs the game again up to it, saving that frame and the one before (the last that
// still matched, so it shows what was expected up to there) under reference-failures/whole-game/.
#include "desktop/Program.h"
#include "tests/support/ReferencePicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kHashesName = "whole-game/seed7-frame-hashes.txt";
// 18000 frames (five minutes of game time): the seeded game ends at about frame 17800; the
// summary and the next game's first frames follow.
const char* const kFrames = "18000";

struct RunOutcome {
    int code = -1;
    std::string out;
    std::string err;
};

class WholeGameFrames : public ::testing::Test {
protected:
    WholeGameFrames() {
        std::random_device device;
        m_work = fs::temp_directory_path() / ("qbp-whole-game-" + std::to_string(device()));
        fs::create_directories(m_work);
    }
    ~WholeGameFrames() override {
        std::error_code ignored;
        fs::remove_all(m_work, ignored);
    }

    // The seeded run on a fresh data directory, stopping after `frames`, with the extra options.
    RunOutcome play(const std::string& frames, const std::vector<std::string>& extra) {
        const fs::path data = m_work / ("data-" + std::to_string(m_runs++));
        std::vector<std::string> args = {"--headless",        "--autoplay",  "--seed",         "7",
                                         "--continue=accept", "--frames",    frames,           "--data-dir",
                                         data.string(),       "--resources", QBP_RESOURCE_ROOT};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream out, err;
        const int code = desktop::runProgram(args, out, err);
        return {code, out.str(), err.str()};
    }

    fs::path m_work;
    int m_runs = 0;
};

std::vector<std::string> linesOf(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// The frame number of a "frame hash" line.
std::string frameOf(const std::string& line) {
    return line.substr(0, line.find(' '));
}

TEST_F(WholeGameFrames, EveryFrameOfTheSeededFirstLaunchHasItsCommittedHash) {
    const fs::path actualPath = m_work / "hashes.txt";
    const RunOutcome run = play(kFrames, {"--frame-hashes", actualPath.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    // The run has what it is meant to show: a game that went to its end.
    EXPECT_NE(run.out.find("(game over)"), std::string::npos) << run.out;
    const std::vector<std::string> actual = linesOf(actualPath);
    ASSERT_FALSE(actual.empty());

    const std::string referenceFile = qbp_test::referenceRoot() + "/" + kHashesName;
    const std::vector<std::string> expected = linesOf(referenceFile);
    if (qbp_test::isBlessing()) {
        qbp_test::noteReferenceSeen(kHashesName);
        if (actual == expected) return;
        fs::create_directories(fs::path(referenceFile).parent_path());
        std::ofstream file(referenceFile, std::ios::trunc);
        file << "# quill-block-puzzle --headless --autoplay --seed 7 --continue=accept --frames " << kFrames
             << " on a fresh data directory: each frame's number and the CRC-32 of its pixels' RGB bytes\n";
        for (const std::string& line : actual)
            file << line << '\n';
        ASSERT_TRUE(file.good()) << referenceFile;
        qbp_test::noteReferenceWritten(kHashesName, std::to_string(actual.size()) + " frames");
        return;
    }
    ASSERT_FALSE(expected.empty()) << "no frame hashes in " << referenceFile
                                   << "; scripts/bless-frames.sh writes them";
    std::size_t first = 0;
    while (first < actual.size() && first < expected.size() && actual[first] == expected[first])
        ++first;
    if (first == actual.size() && first == expected.size()) return;

    // The first frame that differs (or the end of the shorter list), drawn again and saved.
    const fs::path failures = fs::path(qbp_test::failureFolder()) / "whole-game";
    fs::create_directories(failures);
    const fs::path keptHashes = failures / "seed7-frame-hashes.actual.txt";
    fs::copy_file(actualPath, keptHashes, fs::copy_options::overwrite_existing);
    const std::string frame = first < actual.size() ? frameOf(actual[first]) : frameOf(expected[first]);
    const long number = std::stol(frame);
    std::string saved = "the run was not drawn again (frame 0)";
    if (number > 0) {
        const fs::path shots = failures / ("frames-up-to-" + frame);
        fs::remove_all(shots);
        const long every = number > 1 ? number - 1 : 1;
        play(frame, {"--screenshot-dir", shots.string(), "--screenshot-every", std::to_string(every)});
        saved = "frame " + frame +
                " as the run draws it now, and the frame before (the last that still "
                "matched), are in " +
                shots.string();
    }
    FAIL() << "the seeded run drifts from " << referenceFile << " at frame " << frame << ": expected \""
           << (first < expected.size() ? expected[first] : "no frame") << "\", got \""
           << (first < actual.size() ? actual[first] : "no frame") << "\"; " << saved
           << "; every hash of this run: " << keptHashes.string();
}

} // namespace
