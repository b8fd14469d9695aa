// Calls a function once when reached. The function may remove the target or start and stop other
// actions: the action manager keeps the target alive until the call returns. Owns its function.
#pragma once

#include "engine/base/ActionInstant.h"

#include <functional>

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    // The function receives the target node.
    static CallFunc* create(std::function<void(Node*)> function);
    void update(float t) override;

protected:
    CallFunc() = default;
    bool init(std::function<void()> function);
    bool init(std::function<void(Node*)> function);
    friend class CreateAccess;

private:
    std::function<void()> m_function;
    std::function<void(Node*)> m_functionWithNode;
};

} // namespace engine
