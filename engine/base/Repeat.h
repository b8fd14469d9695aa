// Runs an action a number of times in a row. Owns (retains) the action; borrows its target.
#pragma once

#include "engine/base/ActionInterval.h"

namespace engine {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Repeat() = default;
    bool init(FiniteTimeAction* action, unsigned times);
    friend class CreateAccess;

private:
    FiniteTimeAction* m_inner = nullptr; // retained
    unsigned m_times = 1;
    unsigned m_completed = 0;
    bool m_innerRunning = false;
};

} // namespace engine
