// Moves the target along a cubic Bézier curve given in the parent's coordinates (control points
// and end point), from wherever the target is when the move starts. Borrows its target.
#pragma once

#include "engine/base/BezierBy.h"

namespace engine {

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;

protected:
    BezierTo() = default;
    bool init(float duration, const BezierConfig& config);
    friend class CreateAccess;
};

} // namespace engine
