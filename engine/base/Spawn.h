// Runs actions together; it lasts as long as its longest member. Owns (retains) its actions and
// borrows its target.
#pragma once

#include "engine/base/ActionInterval.h"

#include <vector>

namespace engine {

class Spawn : public ActionInterval {
public:
    // Null entries are skipped, so a trailing nullptr is allowed.
    template <class... Actions> static Spawn* create(Actions... actions) {
        return createWithList({static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Spawn() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    friend class CreateAccess;

private:
    std::vector<FiniteTimeAction*> m_actions; // retained
    std::vector<bool> m_finished;
};

} // namespace engine
