// Puts the target at a position at once. Borrows its target.
#pragma once

#include "engine/base/ActionInstant.h"
#include "engine/base/Geometry.h"

namespace engine {

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;

protected:
    Place() = default;
    bool init(const Vec2& position);
    friend class CreateAccess;

private:
    Vec2 m_position;
};

} // namespace engine
