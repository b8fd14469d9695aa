// Delivers touches and key presses to the listeners registered on nodes. Owns (retains) every
// registered listener and the touches in progress; nodes are borrowed, and a node's listeners are
// dropped when it is destroyed. Touches go first to the node drawn on top: listeners are ordered
// by the running scene's drawing order, reversed, and a listener whose node is hidden or not in
// the running scene is not offered new touches. A touch a listener claimed keeps reaching it until
// the touch ends. Handlers may remove nodes, listeners or replace the scene.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/KeyCode.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {

class Event;
class EventListener;
class EventListenerKeyboard;
class Node;
class Touch;

class EventDispatcher final {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    // Registers `listener` (retained) on `node`. A listener is registered once at most.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    // Drops the listeners of `node` (and of its subtree when `recursive`).
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeAllEventListeners();
    std::size_t getListenerCount() const { return m_listeners.size(); }

    // The one switch: while off, no touch or key reaches any listener.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Input from the platform, in design units. An id that is already down is ended first.
    void touchDown(int id, const Vec2& location);
    void touchMove(int id, const Vec2& location);
    void touchUp(int id, const Vec2& location);
    void touchCancel(int id, const Vec2& location);
    // Cancels touch `id` where it last was.
    void touchCancel(int id);
    // Cancels every touch in progress (the platform lost its input).
    void cancelAllTouches();
    std::size_t getActiveTouchCount() const { return m_touches.size(); }

    void keyDown(KeyCode code);
    void keyUp(KeyCode code);

private:
    using KeyHandler = std::function<void(KeyCode, Event*)>;
    // Runs one handler member (pressed or released) of every keyboard listener that may hear it.
    void dispatchKey(KeyCode code, KeyHandler EventListenerKeyboard::*handler);

    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(Phase phase, Touch* touch);
    // Touch listeners of the running scene, the node drawn last first.
    std::vector<EventListener*> touchListenersInOrder() const;
    void collect(Node* node, std::vector<Node*>& drawOrder) const;
    void forgetTouch(const Touch* touch);

    std::vector<EventListener*> m_listeners; // retained
    std::map<int, Touch*> m_touches;         // retained
    // For each touch in progress, the listeners that claimed it, in claiming order (registered
    // listeners only, so these pointers are retained through m_listeners).
    std::map<const Touch*, std::vector<EventListener*>> m_claims;
    bool m_enabled = true;
};

} // namespace engine
