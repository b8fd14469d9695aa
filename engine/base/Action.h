// The base of every action: something that changes a target node over frames. The action manager
// owns running actions (and retains their target); an action only borrows its target, which is
// null before it starts and after it stops.
#pragma once

#include "engine/base/Ref.h"

#include <cstdint>

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // Time slack under which an action counts as having reached its end.
    static constexpr double kTimeEpsilon = 1e-6;

    ~Action() override;

    // Remembers the target and rewinds the action to its start.
    virtual void startWithTarget(Node* target);
    // Forgets the target; a stopped action does nothing more.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances by one frame's time step.
    virtual void step(float dt) = 0;
    // Shows the state at progress `t` (0 start, 1 end; eases may go slightly outside).
    virtual void update(float t) { (void)t; }

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    Node* m_target = nullptr;

private:
    friend class ActionManager;
    int m_tag = kInvalidTag;
    std::uint64_t m_generation = 0; // the action manager's update in which it was added
};

// An action with a known duration in seconds (instants have 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }

protected:
    FiniteTimeAction() = default;
    float m_duration = 0.0f;
};

} // namespace engine
