/*
 * Uses the smaller of the two box-to-text ratios for both axes: a text of 200 by 50 in a box of
 * 100 by 40 gets 0.5, not 0.8.
 */
#include "app/LabelFit.h"

#include "engine/render/Label.h"

#include <algorithm>

float fitLabelWithin(engine::Label* label, const engine::Size& box) {
    if (label == nullptr) return 1.0f;
    const engine::Size& text = label->getContentSize();
    float scale = 1.0f;
    if (text.width > box.width && text.width > 0) scale = std::min(scale, box.width / text.width);
    if (text.height > box.height && text.height > 0) scale = std::min(scale, box.height / text.height);
    if (scale < 1.0f) label->setScale(std::max(scale, 0.0f));
    return scale;
}
