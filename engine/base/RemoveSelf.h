// Removes the target from its parent at once (by default stopping its actions and schedules).
// Borrows its target; the action manager keeps it alive until the step returns.
#pragma once

#include "engine/base/ActionInstant.h"

namespace engine {

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

protected:
    RemoveSelf() = default;
    bool init(bool cleanup);
    friend class CreateAccess;

private:
    bool m_cleanup = true;
};

} // namespace engine
