// Moves the target by a fixed offset over a duration. Borrows its target.
#pragma once

#include "engine/base/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    bool init(float duration, const Vec2& delta);
    friend class CreateAccess;
    Vec2 m_start;
    Vec2 m_delta;
};

} // namespace engine
