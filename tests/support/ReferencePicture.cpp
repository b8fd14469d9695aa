/*
 * Judges a drawn frame by reading the PNG kept under its name and counting the pixels that stray
 * from it. Once the reference has been read, matchesReference() takes one of two ways: blessing,
 * which rewrites the PNG and logs the change, or checking, which writes or clears pictures in the
 * failure folder. Both use comparePictures(), with different limits. The modes are read from the
 * environment at each call, and no state is kept in between.
 */
#include "tests/support/ReferencePicture.h"

#include "tests/support/GameHarness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace qbp_test {
namespace {

// Only the exact text "1" switches a flag on; "true", "0" and an empty value all leave it off.
bool environmentFlag(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

std::string pixelCount(int count) {
    return std::to_string(count) + (count == 1 ? " pixel" : " pixels");
}

// The bless script's log: "seen NAME" for every comparison, "changed NAME (how)" for every
// reference written. One short line per write, appended, so test processes side by side do not mix.
void logBlessing(const std::string& line) {
    const char* log = std::getenv("QBP_BLESS_LOG");
    if (log == nullptr || *log == '\0') return;
    // The temporary stream closes at the end of the statement, so the line is written out at once.
    // A log that cannot be opened is silently ignored and does not fail the test.
    std::ofstream(log, std::ios::app) << line << '\n';
}

::testing::AssertionResult bless(const RgbPicture& actual, const std::string& name, const RgbPicture* old) {
    // Noted before the early return for an unchanged picture, which would otherwise be missing
    // from the log as if no test compared it.
    noteReferenceSeen(name);
    std::string what;
    if (old == nullptr) {
        what = "new";
    } else if (old->width != actual.width || old->height != actual.height) {
        what = std::to_string(old->width) + "x" + std::to_string(old->height) + " -> " +
               std::to_string(actual.width) + "x" + std::to_string(actual.height);
    } else {
        // A tolerance of 0 makes blessing stricter than checking: a change too small to fail a
        // test still rewrites the reference.
        const PictureDifference difference = comparePictures(*old, actual, 0);
        if (difference.changedPixels == 0) return ::testing::AssertionSuccess();
        // The second comparison only feeds the message. If 40 pixels are off by 2, it reads "40
        // pixels changed, by up to 2; 0 pixels beyond the tolerance".
        const PictureDifference beyond = comparePictures(*old, actual, PictureTolerance::kChannelDelta);
        what = pixelCount(difference.changedPixels) + " changed, by up to " +
               std::to_string(difference.largestChannelDelta) + "; " + pixelCount(beyond.differingPixels) +
               " beyond the tolerance";
    }
    std::string error;
    if (!writePng(referencePath(name), actual, error)) return ::testing::AssertionFailure() << error;
    // Reached only after the PNG was written, so the log never claims a change that failed to
    // reach the disk.
    noteReferenceWritten(name, what);
    return ::testing::AssertionSuccess();
}

} // namespace

bool isBlessing() {
    return environmentFlag("QBP_BLESS_FRAMES");
}

void noteReferenceSeen(const std::string& name) {
    logBlessing("seen " + name);
}

void noteReferenceWritten(const std::string& name, const std::string& how) {
    std::cout << "reference changed: " << name << " (" << how << ")\n";
    logBlessing("changed " + name + " (" + how + ")");
}

// On a size mismatch the counts stay 0, as for equal pictures, so callers have to look at sameSize
// first.
PictureDifference comparePictures(const RgbPicture& expected, const RgbPicture& actual, int channelDelta) {
    PictureDifference difference;
    if (expected.width != actual.width || expected.height != actual.height) {
        difference.sameSize = false;
        return difference;
    }
    // Each step covers one pixel, judged by its worst channel, so a pixel counts once however many
    // channels differ. With channelDelta 3, (100, 50, 20) against (104, 50, 19) has a largest
    // delta of 4 and raises both counts; against (102, 50, 19) it raises only changedPixels. The
    // equal sizes checked above let one index serve both pictures.
    for (std::size_t i = 0; i < expected.rgb.size(); i += 3) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(int{expected.rgb[i + c]} - int{actual.rgb[i + c]}));
        difference.largestChannelDelta = std::max(difference.largestChannelDelta, largest);
        if (largest > 0) ++difference.changedPixels;
        if (largest > channelDelta) ++difference.differingPixels;
    }
    return difference;
}

RgbPicture diffPicture(const RgbPicture& expected, const RgbPicture& actual, int channelDelta) {
    RgbPicture diff = expected;
    // Without matching sizes there is no pixel-by-pixel answer, so the expected picture comes back
    // undimmed.
    if (expected.width != actual.width || expected.height != actual.height) return diff;
    for (int y = 0; y < diff.height; ++y) {
        for (int x = 0; x < diff.width; ++x) {
            const std::uint8_t* want = expected.pixel(x, y);
            const std::uint8_t* got = actual.pixel(x, y);
            std::uint8_t* out = diff.pixel(x, y);
            bool differs = false;
            for (int c = 0; c < 3; ++c)
                differs = differs || std::abs(int{want[c]} - int{got[c]}) > channelDelta;
            if (differs) {
                out[0] = 255, out[1] = 0, out[2] = 255;
            } else {
                // Dividing by 3 keeps every channel at 85 or below, so the full magenta stands out
                // even over white art.
                for (int c = 0; c < 3; ++c)
                    out[c] = static_cast<std::uint8_t>(want[c] / 3);
            }
        }
    }
    return diff;
}

std::string referenceRoot() {
    return QBP_REFERENCE_DIR;
}

std::string referencePath(const std::string& name) {
    return referenceRoot() + "/" + name + ".png";
}

std::string failureFolder() {
    return QBP_REFERENCE_FAILURES_DIR;
}

::testing::AssertionResult matchesReference(const RgbPicture& actual, const std::string& name) {
    // This check comes before blessing, so a frame that failed to draw cannot replace a good
    // reference.
    if (actual.empty()) return ::testing::AssertionFailure() << "no frame was drawn for " << name;
    const std::string path = referencePath(name);
    RgbPicture expected;
    std::string error;
    const bool found = readPng(path, expected, error);
    // A reference that exists but cannot be read is treated like a missing one and blessed as
    // "new".
    if (isBlessing()) return bless(actual, name, found ? &expected : nullptr);

    const bool exact = environmentFlag("QBP_REFERENCE_EXACT");
    // Exact mode has to zero both limits: with only the channel limit at 0, up to 16 changed
    // pixels would still pass.
    const int channelDelta = exact ? 0 : PictureTolerance::kChannelDelta;
    const int pixelBound = exact ? 0 : PictureTolerance::kDifferingPixels;
    const std::string out = failureFolder() + "/" + name;
    const std::string actualPath = out + ".actual.png";
    std::string ignored;
    if (!found) {
        writePng(actualPath, actual, ignored);
        return ::testing::AssertionFailure()
               << "no reference picture " << path << " (" << error << "); the frame is " << actualPath
               << "; scripts/bless-frames.sh makes the references";
    }
    const PictureDifference difference = comparePictures(expected, actual, channelDelta);
    // sameSize is needed here because a mismatch reports 0 differing pixels and would otherwise
    // pass. The bound is inclusive: 16 differing pixels pass, 17 fail.
    if (difference.sameSize && difference.differingPixels <= pixelBound) {
        // What an earlier failure left of this frame no longer tells anything.
        std::error_code ignoredError;
        for (const char* suffix : {".actual.png", ".expected.png", ".diff.png"})
            std::filesystem::remove(out + suffix, ignoredError);
        return ::testing::AssertionSuccess();
    }

    // Errors from these writes are dropped, since the comparison has already failed and its own
    // message matters more.
    writePng(actualPath, actual, ignored);
    writePng(out + ".expected.png", expected, ignored);
    std::ostringstream message;
    message << "frame " << name << " differs from its reference " << path << ": ";
    if (!difference.sameSize) {
        message << "the frame is " << actual.width << "x" << actual.height << ", the reference "
                << expected.width << "x" << expected.height;
    } else {
        // A diff picture is made only for equal sizes, where pixels can be paired up.
        writePng(out + ".diff.png", diffPicture(expected, actual, channelDelta), ignored);
        message << pixelCount(difference.differingPixels) << " differ by more than " << channelDelta
                << " (at most " << pixelBound << " may), by up to " << difference.largestChannelDelta
                << "; diff picture " << out << ".diff.png";
    }
    message << "; actual " << actualPath << ", expected " << out << ".expected.png";
    return ::testing::AssertionFailure() << message.str();
}

::testing::AssertionResult frameMatchesReference(GameHarness& game, const std::string& name) {
    // An empty frame, as when the engine is not running, comes back as a failed assertion.
    return matchesReference(game.designFrame(kReferencePixelsPerUnit), name);
}

} // namespace qbp_test
