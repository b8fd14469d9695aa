/*
 * Draws the plate's polygon around the middle of its content box, so the drawn shape and the 0.5
 * anchor share one centre; callers have to check the result for null.
 */
#include "progress/DarkPlate.h"

#include "engine/render/DrawNode.h"
#include "engine/render/RoundedRect.h"

namespace dark_plate {

engine::DrawNode* create(const engine::Size& size) {
    engine::DrawNode* plate = engine::DrawNode::create();
    if (plate == nullptr) return nullptr;
    plate->drawPolygon(engine::roundedRectPolygon(size.width, size.height, kCornerRadius,
                                                  {size.width / 2.0f, size.height / 2.0f}),
                       kFill, kRimWidth, kRim);
    plate->setContentSize(size);
    plate->setAnchorPoint({0.5f, 0.5f});
    return plate;
}

} // namespace dark_plate
