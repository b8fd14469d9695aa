// An action that runs for a duration: each frame adds its time step to the elapsed time and shows
// the matching progress; the last step shows progress 1 exactly. Borrows its target like any action.
#pragma once

#include "engine/base/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    // Seconds since the start (may pass the duration by less than one frame).
    double getElapsed() const { return m_elapsed; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

private:
    double m_elapsed = 0.0;
};

} // namespace engine
