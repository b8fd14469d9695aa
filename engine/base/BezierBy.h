// Moves the target along a cubic Bézier curve whose control points and end point are offsets from
// the start position. Borrows its target.
#pragma once

#include "engine/base/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy() = default;
    bool init(float duration, const BezierConfig& config);
    friend class CreateAccess;
    Vec2 m_start;
    BezierConfig m_config;  // as given
    BezierConfig m_offsets; // relative to m_start, fixed at start
};

} // namespace engine
