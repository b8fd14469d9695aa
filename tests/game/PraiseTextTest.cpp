#include "gameplay/PraiseText.h"

#include <gtest/gtest.h>

namespace {

TEST(PraiseText, PicksTheWordAndVoiceByLinesCleared) {
    struct Case {
        int lines;
        const char* frame; // null: no praise
        const char* sound;
    };
    const Case cases[] = {
        {-1, nullptr, nullptr},
        {0, nullptr, nullptr},
        {1, nullptr, nullptr},
        {2, "txt_welldone", "sound/voice_well_done.mp3"},
        {3, "txt_perfect", "sound/voice_perfect.mp3"},
        {4, "txt_fantastic", "sound/voice_fantastic.mp3"},
        {5, "txt_amazing", "sound/voice_amazing.mp3"},
        {6, "txt_amazing", "sound/voice_amazing.mp3"},
        {16, "txt_amazing", "sound/voice_amazing.mp3"},
    };
    for (const Case& c : cases) {
        const auto praise = praiseForLines(c.lines);
        if (c.frame == nullptr) {
            EXPECT_FALSE(praise) << c.lines;
            continue;
        }
        ASSERT_TRUE(praise) << c.lines;
        EXPECT_EQ(praise->frame, c.frame) << c.lines;
        EXPECT_EQ(praise->sound, c.sound) << c.lines;
    }
}

TEST(PraiseText, KeepsTheTextInsideTheWindow) {
    struct Case {
        float x;
        float expected;
    };
    // Half width 100 in a window 640 wide.
    const Case cases[] = {
        {320, 320}, // well inside
        {540, 540}, // right edge exactly at the window edge
        {541, 540}, // one unit over: ends at the edge
        {639, 540}, // at the very right edge
        {100, 100}, // left edge exactly at 0
        {99, 120},  // one unit over on the left: starts 20 units inside
        {0, 120},   // at the very left edge
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(clampPraiseX(c.x, 100, 640), c.expected) << c.x;
}

} // namespace
