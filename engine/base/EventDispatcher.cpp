/*
 * Keeps the registered listeners and the touches in progress, and turns platform input into
 * handler calls. A new touch is offered to listeners from the top of the drawing order down, and
 * those that accept it are recorded in m_claims; its later phases go to these claimants alone.
 * Keys have no claims, so their listeners are ordered afresh for each press and release. Handlers
 * may change the listener list, so a dispatch walks a retained copy and checks each listener again
 * just before calling it. A claim is stored twice, in m_claims and in the listener's own
 * m_claimed, and both must be cleared together.
 */
#include "engine/base/EventDispatcher.h"

#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventKeyboard.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scene.h"
#include "engine/base/Touch.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

// Touches still in progress only lose the map's reference here; no cancelled phase is sent for
// them.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    for (auto& [id, touch] : m_touches)
        touch->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener that is already registered is ignored, not moved: to change its node, remove it
    // first.
    if (!listener || !node || listener->m_registered) return;
    listener->retain();
    listener->m_node = node;
    listener->m_registered = true;
    m_listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // The search compares addresses only, so null or a listener that is not registered here
    // changes nothing.
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return;
    m_listeners.erase(it);
    // A dispatch already running holds its own copy of the list; this flag is how it learns to
    // skip the listener.
    listener->m_registered = false;
    listener->m_node = nullptr;
    if (listener->getKind() == EventListener::Kind::TouchOneByOne) {
        static_cast<EventListenerTouchOneByOne*>(listener)->m_claimed.clear();
        // m_claims borrows its pointers, so they must go before the release below, which may
        // destroy the listener. A list left empty stays until its touch ends.
        for (auto& [touch, claimants] : m_claims) {
            claimants.erase(std::remove(claimants.begin(), claimants.end(), listener), claimants.end());
        }
    }
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    if (!node) return;
    // Collected first, because removeEventListener erases from m_listeners and would invalidate
    // the loop over it.
    std::vector<EventListener*> doomed;
    for (EventListener* listener : m_listeners) {
        if (listener->m_node == node || (recursive && node->isAncestorOf(listener->m_node))) {
            doomed.push_back(listener);
        }
    }
    for (EventListener* listener : doomed)
        removeEventListener(listener);
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node, bool recursive) {
    setPausedForTarget(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node, bool recursive) {
    setPausedForTarget(node, recursive, false);
}

// Sets a flag rather than counting, so one resume undoes any number of pauses. Only listeners
// registered at the time of the call are affected.
void EventDispatcher::setPausedForTarget(const Node* node, bool recursive, bool paused) {
    if (!node) return;
    for (EventListener* listener : m_listeners) {
        if (listener->m_node == node || (recursive && node->isAncestorOf(listener->m_node)))
            listener->m_paused = paused;
    }
}

void EventDispatcher::removeAllEventListeners() {
    while (!m_listeners.empty())
        removeEventListener(m_listeners.back());
}

// Appends the subtree in drawing order: children with a negative z, the node itself, then the
// other children. With children at z -1, 0 and 2 the result is child -1, node, child 0, child 2. A
// hidden node drops its whole subtree unless withHidden is set.
void EventDispatcher::collect(Node* node, std::vector<Node*>& drawOrder, bool withHidden) const {
    if (!withHidden && !node->isVisible()) return;
    // The split below stops at the first child whose z is not negative, so it relies on sorted
    // children.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(children[i], drawOrder, withHidden);
    drawOrder.push_back(node);
    for (; i < children.size(); ++i)
        collect(children[i], drawOrder, withHidden);
}

std::vector<EventListener*> EventDispatcher::listenersInOrder(EventListener::Kind kind,
                                                              bool withHidden) const {
    std::vector<EventListener*> ordered;
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    // Keeps registration order for the leftovers at the end, which the unordered map cannot give.
    std::vector<EventListener*> all;
    for (EventListener* listener : m_listeners) {
        if (listener->getKind() != kind) continue;
        byNode[listener->m_node].push_back(listener);
        all.push_back(listener);
    }
    if (byNode.empty()) return ordered;
    // Without a running scene nothing is ordered: the result is empty, or with withHidden every
    // listener of this kind in registration order.
    if (Scene* scene = Director::getInstance().getRunningScene()) {
        std::vector<Node*> drawOrder;
        collect(scene, drawOrder, withHidden);
        for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
            auto found = byNode.find(*it);
            if (found == byNode.end()) continue;
            // Listeners of one node: the one registered first is asked first.
            ordered.insert(ordered.end(), found->second.begin(), found->second.end());
            // What is left in the map after this walk are the nodes that were not found in the
            // running scene.
            byNode.erase(found);
        }
    }
    if (withHidden) {
        for (EventListener* listener : all)
            if (byNode.count(listener->m_node)) ordered.push_back(listener);
    }
    return ordered;
}

std::vector<EventListener*> EventDispatcher::touchListenersInOrder() const {
    return listenersInOrder(EventListener::Kind::TouchOneByOne, false);
}

void EventDispatcher::dispatchTouch(Phase phase, Touch* touch) {
    std::vector<RefPtr<EventListener>> listeners;
    if (phase == Phase::Began) {
        for (EventListener* l : touchListenersInOrder())
            listeners.emplace_back(l);
    } else {
        // The claimants, in the order they claimed; they keep the touch even if their node is hidden
        // meanwhile (a button that hides itself while pressed still hears the release).
        auto claims = m_claims.find(touch);
        // Nobody claimed this touch, so its later phases are dropped.
        if (claims == m_claims.end()) return;
        for (EventListener* l : claims->second)
            listeners.emplace_back(l);
        // An ended or cancelled touch loses its claims before any handler runs; a moved one keeps
        // them for the next phase.
        if (phase != Phase::Moved) m_claims.erase(claims);
    }
    // One event serves all the listeners: its target is replaced for each, while a stop set by any
    // handler ends the loop.
    Event event(Event::Type::Touch);
    for (const RefPtr<EventListener>& ref : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(ref.get());
        // Earlier handlers may have removed this listener, its node, or switched dispatch off.
        if (!m_enabled || !listener->m_registered || !listener->isEnabled() || listener->m_paused) continue;
        Node* node = listener->m_node;
        // Visibility is checked again because an earlier handler of this same touch may have
        // hidden or removed the node.
        if (phase == Phase::Began && (!node->isRunning() || !node->isVisibleInTree())) continue;
        // Holds the node through the call, as the handler may remove it from its parent.
        RefPtr<Node> keepNode(node);
        event.setCurrentTarget(node);
        bool swallowed = false;
        switch (phase) {
        case Phase::Began:
            // Registration is tested again after the call: a handler that removed its own listener
            // gets no claim, since m_claims may only hold registered listeners. The touch then
            // goes on to the listeners below.
            if (listener->onTouchBegan && listener->onTouchBegan(touch, &event) && listener->m_registered) {
                listener->m_claimed.insert(touch);
                m_claims[touch].push_back(listener);
                // Suppose A lies above B and both claim, but only B swallows: the claims are A, B,
                // and listeners under B are never asked.
                swallowed = listener->m_swallow;
            }
            break;
        case Phase::Moved:
            if (listener->onTouchMoved) listener->onTouchMoved(touch, &event);
            swallowed = listener->m_swallow;
            break;
        case Phase::Ended:
        case Phase::Cancelled:
            // Erased before the handler, so hasClaimed already answers false inside onTouchEnded
            // and onTouchCancelled.
            listener->m_claimed.erase(touch);
            if (phase == Phase::Ended && listener->onTouchEnded) listener->onTouchEnded(touch, &event);
            if (phase == Phase::Cancelled && listener->onTouchCancelled)
                listener->onTouchCancelled(touch, &event);
            swallowed = listener->m_swallow;
            break;
        }
        if (swallowed || event.isStopped()) break;
    }
}

namespace {

// The node's content box in world units (the box around its four transformed corners).
Rect worldBox(const Node& node) {
    const Size& size = node.getContentSize();
    const Vec2 corners[] = {node.convertToWorldSpace(Vec2{0, 0}),
                            node.convertToWorldSpace(Vec2{size.width, 0}),
                            node.convertToWorldSpace(Vec2{0, size.height}),
                            node.convertToWorldSpace(Vec2{size.width, size.height})};
    // Starts from a real corner, not from zero, so that a box far from the origin is not stretched
    // to reach it. For a rotated node the box also covers points outside the node: a 10 by 10
    // square turned by 45 degrees gives about 14.1 by 14.1.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace

Node* EventDispatcher::getTouchTargetAt(const Vec2& worldPoint) const {
    if (!m_enabled) return nullptr;
    for (EventListener* l : touchListenersInOrder()) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
        Node* node = listener->m_node;
        // A listener that does not swallow is passed over even if it would claim, since the touch
        // would still reach those below it.
        if (!listener->isEnabled() || !listener->m_swallow || !listener->onTouchBegan) continue;
        if (!node->isRunning() || !node->isVisibleInTree()) continue;
        // When claimsAt is set it decides alone, and the box is not consulted.
        const bool claims =
            listener->claimsAt ? listener->claimsAt(worldPoint) : worldBox(*node).containsPoint(worldPoint);
        if (claims) return node;
    }
    return nullptr;
}

void EventDispatcher::forgetTouch(const Touch* touch) {
    m_claims.erase(touch);
    // Every touch listener is visited, not just the claimants called, because a dispatch can stop
    // early or be skipped while disabled. A stale address left here could match a later Touch
    // allocated in the same place.
    for (EventListener* listener : m_listeners) {
        if (listener->getKind() == EventListener::Kind::TouchOneByOne) {
            static_cast<EventListenerTouchOneByOne*>(listener)->m_claimed.erase(touch);
        }
    }
}

void EventDispatcher::touchDown(int id, const Vec2& location, InputKind kind) {
    // The old touch gets a normal end at its last location, not a cancel.
    if (m_touches.count(id)) touchUp(id, m_touches[id]->getLocation());
    if (kind != InputKind::Keyboard) ++m_pointerTouchSerial;
    auto* touch = new Touch(id, location, kind, m_clickSlop);
    m_touches[id] = touch;
    // While disabled the touch is still tracked but nobody can claim it, so its later phases reach
    // no one even if dispatch is switched on before it ends.
    if (m_enabled) dispatchTouch(Phase::Began, touch);
}

void EventDispatcher::touchMove(int id, const Vec2& location) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    // A handler may end this touch, which drops the map's reference; this one keeps it alive until
    // the dispatch returns.
    RefPtr<Touch> touch(it->second);
    // The location is updated even while disabled, because touchCancel(id) reads it later.
    touch->moveTo(location);
    if (m_enabled) dispatchTouch(Phase::Moved, touch.get());
}

void EventDispatcher::touchUp(int id, const Vec2& location) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    RefPtr<Touch> touch(it->second);
    // Removed before the dispatch, so a handler that looks at the active touches, or begins this
    // id again, no longer finds the old one.
    m_touches.erase(it);
    touch->release(); // the map's reference; `touch` keeps it for the dispatch
    touch->moveTo(location);
    if (m_enabled) dispatchTouch(Phase::Ended, touch.get());
    forgetTouch(touch.get());
}

void EventDispatcher::touchCancel(int id, const Vec2& location) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    RefPtr<Touch> touch(it->second);
    m_touches.erase(it);
    touch->release();
    touch->moveTo(location);
    if (m_enabled) dispatchTouch(Phase::Cancelled, touch.get());
    forgetTouch(touch.get());
}

void EventDispatcher::touchCancel(int id) {
    auto it = m_touches.find(id);
    if (it != m_touches.end()) touchCancel(id, it->second->getLocation());
}

void EventDispatcher::cancelAllTouches() {
    while (!m_touches.empty()) {
        // Taken afresh each round, because handlers run inside touchCancel and may change the map.
        // A touch begun by such a handler is cancelled too.
        auto it = m_touches.begin();
        touchCancel(it->first, it->second->getLocation());
    }
}

void EventDispatcher::keyDown(KeyCode code, KeyModifiers modifiers) {
    dispatchKey(code, modifiers, &EventListenerKeyboard::onKeyPressed);
}

void EventDispatcher::keyUp(KeyCode code, KeyModifiers modifiers) {
    dispatchKey(code, modifiers, &EventListenerKeyboard::onKeyReleased);
}

// The member pointer selects onKeyPressed or onKeyReleased, so both directions share the same
// order and checks.
void EventDispatcher::dispatchKey(KeyCode code, KeyModifiers modifiers,
                                  KeyHandler EventListenerKeyboard::*handler) {
    if (!m_enabled) return;
    // A snapshot, retained: a handler may remove listeners, its own included.
    std::vector<RefPtr<EventListener>> listeners;
    for (EventListener* l : listenersInOrder(EventListener::Kind::Keyboard, true))
        listeners.emplace_back(l);
    EventKeyboard event(code, modifiers);
    for (const RefPtr<EventListener>& ref : listeners) {
        auto* listener = static_cast<EventListenerKeyboard*>(ref.get());
        if (!m_enabled || !listener->m_registered || !listener->isEnabled() || listener->m_paused) continue;
        // The ordered list also contains listeners outside the running scene, and isRunning
        // filters them here. An unset handler is skipped because calling an empty std::function
        // throws.
        if (!listener->m_node->isRunning() || !(listener->*handler)) continue;
        RefPtr<Node> keepNode(listener->m_node);
        event.setCurrentTarget(listener->m_node);
        (listener->*handler)(code, &event);
        // Keys have no swallowing; only stopPropagation keeps one from the remaining listeners.
        if (event.isStopped()) break;
    }
}

} // namespace engine
