// An action that happens at once, on the first step after it starts. Borrows its target.
#pragma once

#include "engine/base/Action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;

protected:
    ActionInstant() = default;

private:
    bool m_done = false;
};

} // namespace engine
