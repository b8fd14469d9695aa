#include "engine/base/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc();
    action->m_function = std::move(function);
    action->autorelease();
    return action;
}

CallFunc* CallFunc::create(std::function<void(Node*)> function) {
    auto* action = new CallFunc();
    action->m_functionWithNode = std::move(function);
    action->autorelease();
    return action;
}

void CallFunc::update(float t) {
    (void)t;
    if (m_function) {
        m_function();
    } else if (m_functionWithNode) {
        m_functionWithNode(m_target);
    }
}

} // namespace engine
