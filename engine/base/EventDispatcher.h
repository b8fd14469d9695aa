// Delivers touches and key presses to the listeners registered on nodes. Owns (retains) every
// registered listener and the touches in progress; nodes are borrowed, and a node's listeners are
// dropped when it is destroyed. Touches go first to the node drawn on top: listeners are ordered
// by the running scene's drawing order, reversed, and a listener whose node is hidden or not in
// the running scene is not offered new touches. A touch a listener claimed keeps reaching it until
// the touch ends. Keys, too, reach the node drawn on top first (hidden nodes included, as a key has
// no location), so a child can take a key before its scene does. Handlers may remove nodes,
// listeners or replace the scene.
#pragma once

#include "engine/base/EventListener.h"
#include "engine/base/Geometry.h"
#include "engine/base/InputKind.h"
#include "engine/base/KeyCode.h"
#include "engine/base/KeyModifiers.h"

#include <functional>
#include <map>
#include <vector>

namespace engine {

class Event;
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
    // Pauses (resumes) the listeners of `node`, and of its subtree when `recursive`: a paused listener
    // hears nothing, as a disabled one, but its own enabled switch is left as its owner set it.
    void pauseEventListenersForTarget(const Node* node, bool recursive = false);
    void resumeEventListenersForTarget(const Node* node, bool recursive = false);
    std::size_t getListenerCount() const { return m_listeners.size(); }

    // The one switch: while off, no touch or key reaches any listener.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Input from the platform, in design units. An id that is already down is ended first.
    void touchDown(int id, const Vec2& location, InputKind kind = InputKind::Finger);
    void touchMove(int id, const Vec2& location);
    void touchUp(int id, const Vec2& location);
    void touchCancel(int id, const Vec2& location);
    // Cancels touch `id` where it last was.
    void touchCancel(int id);
    // Cancels every touch in progress (the platform lost its input).
    void cancelAllTouches();
    std::size_t getActiveTouchCount() const { return m_touches.size(); }
    // How many touches a finger or a mouse has begun so far (the keyboard's own taps not counted):
    // the keyboard's focus steps aside once a pointer is used.
    unsigned long getPointerTouchSerial() const { return m_pointerTouchSerial; }
    // The node of the first listener that would claim a touch beginning at `worldPoint` and hide it
    // from the ones below (asked through claimsAt, nothing is dispatched); null when none would.
    // What a tap there would press, so the keyboard reaches exactly what a pointer reaches.
    Node* getTouchTargetAt(const Vec2& worldPoint) const;
    // How far (design units) a mouse may move between press and release for a click; the platform
    // sets it from a distance in pixels whenever the window's scale changes.
    void setClickSlop(float designUnits) { m_clickSlop = designUnits; }
    float getClickSlop() const { return m_clickSlop; }
    static constexpr float kDefaultClickSlop = 5.0f;

    // A key pressed or let go, with the modifiers held with it; listeners are handed an
    // EventKeyboard that carries both.
    void keyDown(KeyCode code, KeyModifiers modifiers = {});
    void keyUp(KeyCode code, KeyModifiers modifiers = {});

private:
    void setPausedForTarget(const Node* node, bool recursive, bool paused);
    using KeyHandler = std::function<void(KeyCode, Event*)>;
    // Runs one handler member (pressed or released) of every keyboard listener that may hear it.
    void dispatchKey(KeyCode code, KeyModifiers modifiers, KeyHandler EventListenerKeyboard::*handler);

    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(Phase phase, Touch* touch);
    // Touch listeners of the running scene, the node drawn last first.
    std::vector<EventListener*> touchListenersInOrder() const;
    // Listeners of `kind` in the running scene, the node drawn last first; with `withHidden`,
    // hidden subtrees are ordered too and the listeners outside the running scene follow at the end.
    std::vector<EventListener*> listenersInOrder(EventListener::Kind kind, bool withHidden) const;
    void collect(Node* node, std::vector<Node*>& drawOrder, bool withHidden) const;
    void forgetTouch(const Touch* touch);

    std::vector<EventListener*> m_listeners; // retained
    std::map<int, Touch*> m_touches;         // retained
    // For each touch in progress, the listeners that claimed it, in claiming order (registered
    // listeners only, so these pointers are retained through m_listeners).
    std::map<const Touch*, std::vector<EventListener*>> m_claims;
    bool m_enabled = true;
    float m_clickSlop = kDefaultClickSlop;
    unsigned long m_pointerTouchSerial = 0;
};

} // namespace engine
