// Runs actions one after the other; the time left over when one ends goes to the next, so a chain
// of moves, waits and calls lands on the sum of its durations. Owns (retains) its actions and
// borrows its target.
#pragma once

#include "engine/base/ActionInterval.h"

#include <vector>

namespace engine {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped, so a trailing nullptr is allowed.
    template <class... Actions> static Sequence* create(Actions... actions) {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Sequence() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    friend class CreateAccess;

private:
    std::vector<FiniteTimeAction*> m_actions; // retained
    std::vector<double> m_startTimes;
    std::size_t m_current = 0; // first member not finished yet
    bool m_currentStarted = false;
};

} // namespace engine
