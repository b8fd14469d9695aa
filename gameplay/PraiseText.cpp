/*
 * Maps a line count to a word and its voice, with the switch default covering five and up, and
 * limits the word's x, testing the right edge first.
 */
#include "gameplay/PraiseText.h"

std::optional<PraiseText> praiseForLines(int lines) {
    if (lines < 2) return std::nullopt;
    switch (lines) {
    case 2:
        return PraiseText{"txt_welldone", "sound/voice_well_done.mp3"};
    case 3:
        return PraiseText{"txt_perfect", "sound/voice_perfect.mp3"};
    case 4:
        return PraiseText{"txt_fantastic", "sound/voice_fantastic.mp3"};
    default:
        return PraiseText{"txt_amazing", "sound/voice_amazing.mp3"};
    }
}

float clampPraiseX(float x, float half, float windowWidth) {
    if (x + half > windowWidth) return windowWidth - half;
    // With half 100 and windowWidth 720, x 700 becomes 620 and x 50 becomes 120.
    if (x - half < 0.0f) return half + 20.0f;
    return x;
}
