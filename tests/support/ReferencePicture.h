// Reference pictures: a frame compared with the picture committed for it under tests/reference/, so
// that a change to what the player sees fails a test until the pictures are made again on purpose
// (scripts/bless-frames.sh). Names are paths below tests/reference/ without ".png", such as
// "menu/quit-1080x1920". A test that compares has "Frames" in its name: the bless script runs those.
//
// On a failure the actual frame, the reference and a diff picture (the reference dimmed, each
// differing pixel in magenta) are written side by side under the build's reference-failures/ folder
// and named in the message. With QBP_BLESS_FRAMES=1 in the environment a comparison instead writes
// the frame as the new reference when any pixel differs (or none is there) and passes; it prints
// one "reference changed: …" line per picture it wrote, and logs what it saw and wrote to the file
// QBP_BLESS_LOG names, so the bless script can list the changes and tell stale references.
// QBP_REFERENCE_EXACT=1 turns the tolerance off (every pixel the same), for a change that must leave every
// picture as it was.
#pragma once

#include "tests/support/RgbPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace qbp_test {

class GameHarness;

// The one statement of what no player could tell from the reference: every channel at most
// kChannelDelta from it, but for at most kDifferingPixels pixels. A moved label, a colour off by 8
// or a missing cell is far beyond either; a blend's last bit or one stray pixel is not.
struct PictureTolerance {
    static constexpr int kChannelDelta = 3;
    static constexpr int kDifferingPixels = 16;
};

// Reference frames are drawn at this many pixels per design unit (479 × 852 for a 1080 × 1920
// screen): small enough to keep the committed pictures small, large enough that a label moved by a
// unit or a line of the art one unit wide lost changes pixels.
inline constexpr double kReferencePixelsPerUnit = 0.75;

// How a picture stands against another of the same size.
struct PictureDifference {
    bool sameSize = true;
    int differingPixels = 0; // pixels with a channel more than the tolerance away
    int largestChannelDelta = 0;
    int changedPixels = 0; // pixels with any channel different at all
};

PictureDifference comparePictures(const RgbPicture& expected, const RgbPicture& actual, int channelDelta);
// The expected picture at a third of its brightness, the pixels beyond `channelDelta` in magenta.
RgbPicture diffPicture(const RgbPicture& expected, const RgbPicture& actual, int channelDelta);

// The folder of the references in the source tree, the path of a reference picture there, and the
// folder failures are written to.
std::string referenceRoot();
std::string referencePath(const std::string& name);
std::string failureFolder();

// Whether this run blesses (QBP_BLESS_FRAMES=1); a reference that is not a picture follows it too.
bool isBlessing();
// Notes for the bless script: a reference compared (`name` a path below tests/reference/), and one
// written anew, with how it changed.
void noteReferenceSeen(const std::string& name);
void noteReferenceWritten(const std::string& name, const std::string& how);

// Compares `actual` with the reference `name` (see above for the bless and exact modes).
::testing::AssertionResult matchesReference(const RgbPicture& actual, const std::string& name);
// The running scene of `game` drawn at kReferencePixelsPerUnit, compared with the reference `name`.
::testing::AssertionResult frameMatchesReference(GameHarness& game, const std::string& name);

} // namespace qbp_test
