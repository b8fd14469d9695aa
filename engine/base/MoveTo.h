// Moves the target to a position over a duration, from wherever it is when the move starts.
// Borrows its target.
#pragma once

#include "engine/base/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo() = default;
    bool init(float duration, const Vec2& position);
    friend class CreateAccess;

private:
    Vec2 m_end;
};

} // namespace engine
