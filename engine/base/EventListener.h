// The base of touch and key listeners: registered on a node with the event dispatcher, which then
// owns (retains) it; the node is borrowed. A disabled listener is skipped.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard };

    Kind getKind() const { return m_kind; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Paused by the dispatcher on behalf of its node (see EventDispatcher::pauseEventListenersForTarget).
    bool isPaused() const { return m_paused; }
    // The node whose place in the scene graph orders this listener; null when unregistered.
    Node* getSceneGraphNode() const { return m_node; }
    bool isRegistered() const { return m_registered; }

protected:
    explicit EventListener(Kind kind) : m_kind(kind) {}

private:
    friend class EventDispatcher;
    Kind m_kind;
    Node* m_node = nullptr;
    bool m_enabled = true;
    bool m_registered = false;
    bool m_paused = false;
};

} // namespace engine
