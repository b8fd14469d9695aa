// Where the notice toast goes on a screen: as near its usual height as it can be without covering a
// button, so that a notice never hides what the player may want to tap next (the summary's preview
// button under a leaderboard notice).
#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace engine {
class Node;
}

namespace toast_placement {

// The boxes, in world design units, of the buttons shown in the tree under `root`.
std::vector<engine::Rect> shownButtonBoxes(const engine::Node& root);

// The height of the centre of a plate of `plate` size centred at `centreX`: `wanted` when the plate
// covers no button there, else the nearest height where it covers none and lies whole within
// [bottom, top] with `gap` to each button. `wanted` again when there is no such height.
float clearHeight(const std::vector<engine::Rect>& buttons, const engine::Size& plate, float centreX, float wanted,
                  float bottom, float top, float gap);

} // namespace toast_placement
