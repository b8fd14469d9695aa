/*
 * Stores one of two kinds of function, depending on the create overload, and calls it from update,
 * which the inherited step triggers. Starting the action again allows another call.
 */
#include "engine/base/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAndInit<CallFunc>(std::move(function));
}

CallFunc* CallFunc::create(std::function<void(Node*)> function) {
    return createAndInit<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    m_function = std::move(function);
    return true;
}

bool CallFunc::init(std::function<void(Node*)> function) {
    m_functionWithNode = std::move(function);
    return true;
}

void CallFunc::update(float t) {
    (void)t;
    // With both functions empty, the action finishes without doing anything.
    if (m_function) {
        m_function();
    } else if (m_functionWithNode) {
        m_functionWithNode(m_target);
    }
}

} // namespace engine
