// The praise shown and spoken when one drop clears several lines, and where its text may stand.
// Plain data and arithmetic, shared by the gameplay scene and the tutorial.
#pragma once

#include <optional>
#include <string_view>

struct PraiseText {
    std::string_view frame; // sprite frame of the word
    std::string_view sound; // the voice that says it
};

// Nothing for fewer than two lines; five or more lines all get the top praise.
std::optional<PraiseText> praiseForLines(int lines);

// Keeps a text of half width `half` inside a window `windowWidth` wide: one that would run over the
// right edge ends at it; one that would run over the left edge starts 20 units inside it.
float clampPraiseX(float x, float half, float windowWidth);
