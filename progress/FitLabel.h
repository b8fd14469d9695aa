#pragma once
// Shrinks a label uniformly until it fits a box (never enlarges it): the bitmap font's titles in the
// block style popups are drawn at sizes meant for their panels, and a title must never leave its box.

#include "engine/base/Geometry.h"
#include "engine/render/Label.h"

#include <algorithm>

inline void fitLabelInside(engine::Label* label, const engine::Size& box) {
    if (label == nullptr) return;
    const engine::Size size = label->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    const float scale = std::min({1.0f, box.width / size.width, box.height / size.height});
    label->setScale(scale);
}
