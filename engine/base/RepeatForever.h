// Runs an action again and again until it is stopped; it never counts as done. The time left over
// at the end of one round starts the next. Owns (retains) the action; borrows its target.
#pragma once

#include "engine/base/Action.h"

namespace engine {

class ActionInterval;

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

protected:
    RepeatForever() = default;
    bool init(ActionInterval* action);
    friend class CreateAccess;

private:
    ActionInterval* m_inner = nullptr; // retained
};

} // namespace engine
