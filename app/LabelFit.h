// LabelFit: keeps a label inside the box it is drawn on. Bitmap-font sizes map to one line height
// for the whole game (4 units a size point); a text that would then overflow its button or box is
// shrunk as a whole, never stretched. Borrows the label; changes only its scale.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Label;
}

// Scales `label` down (keeping its proportions) so that its text fits `box` in design units of its
// parent; a label that fits, or a null one, is left as it is. Returns the scale it got.
float fitLabelWithin(engine::Label* label, const engine::Size& box);
