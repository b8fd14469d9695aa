/*
 * Keeps a tree of reference-counted nodes: a parent retains its children and clears their back
 * pointers when it lets go. Changes to transform, visibility, opacity or colour raise a shared
 * flag that consumeGraphChanged() reads and clears. Transforms are computed on demand up the
 * parents, while displayed opacity and colour are pushed down at once. Entering and leaving the
 * running scene passes down the tree and resumes or pauses each node's actions and schedules,
 * which are kept by the Director's managers. Drawing descends the same way, after a sort of the
 * children if one is due.
 */
#include "engine/base/Node.h"

#include "engine/base/Action.h"
#include "engine/base/ActionManager.h"
#include "engine/base/Component.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Touch.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Reserved for scheduleUpdate() and unscheduleUpdate(): removing this key through unschedule()
// would leave m_updateScheduled set, and later scheduleUpdate() calls would return early.
const std::string kUpdateKey = "engine.node.update";

ActionManager& actions() {
    return Director::getInstance().getActionManager();
}
Scheduler& scheduler() {
    return Director::getInstance().getScheduler();
}
} // namespace

Node::Node() {
    // A rising number that breaks ties between equal z orders in sortAllChildren(); insertChild()
    // and reorderChild() renew it.
    m_orderOfArrival = s_nextArrival++;
}

Node* Node::create() {
    return createAndInit<Node>();
}

Node::~Node() {
    // Actions and schedules retain the node, so none can be left here except during a reset.
    Director& director = Director::getInstance();
    director.getScheduler().unscheduleAllForTarget(this); // the per-frame update holds no reference
    director.getEventDispatcher().removeEventListenersForTarget(this);
    detachAllComponents();
    // A child retained elsewhere outlives this node, so its parent pointer is cleared before the
    // release. No exit hooks run here.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
}

// Reading resets the flag, so a second reader gets false until something changes again.
bool Node::consumeGraphChanged() {
    const bool changed = s_graphChanged;
    s_graphChanged = false;
    return changed;
}

// --- transform ------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    m_position = position;
    s_graphChanged = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    s_graphChanged = true;
}

// The anchor is a fraction of the content size: (0.5, 0.5) on a 200 by 100 node gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchor = ignore;
    s_graphChanged = true;
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    s_graphChanged = true;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
    s_graphChanged = true;
}

void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
    s_graphChanged = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    s_graphChanged = true;
}

void Node::setVisible(bool visible) {
    m_visible = visible;
    s_graphChanged = true;
}

// One hidden ancestor is enough to hide the node, because visit() stops there and never reaches
// the branch below.
bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->m_parent) {
        if (!node->m_visible) return false;
    }
    return true;
}

// A parent has to be told so that it sorts its children again. Without one the value is only
// stored, and insertChild() later replaces it with its own argument.
void Node::setLocalZOrder(int z) {
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_localZOrder = z;
    }
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    float x = m_position.x;
    float y = m_position.y;
    // Adding the anchor here cancels its subtraction below when there is no scale or rotation, so
    // the position then places the local origin. The pivot stays at the anchor.
    if (m_ignoreAnchor) {
        x += anchor.x;
        y += anchor.y;
    }
    float cosine = 1.0f;
    float sine = 0.0f;
    if (m_rotation != 0.0f) {
        // For 90 degrees the sine is -1, which turns local (1, 0) into (0, -1).
        const float radians = -m_rotation * std::numbers::pi_v<float> / 180.0f; // clockwise
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    AffineTransform t;
    t.a = cosine * m_scaleX;
    t.b = sine * m_scaleX;
    t.c = -sine * m_scaleY;
    t.d = cosine * m_scaleY;
    // The translation is chosen so that the anchor lands on (x, y). With size 100 by 50, a middle
    // anchor, position (10, 20) and scale 2, tx is 10 - 2 * 50 = -90, and local x 50 maps back to
    // 10.
    t.tx = x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Nothing is cached, so the result follows the ancestors' current values. The inner transform
    // comes first in each concat, as in visit().
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = AffineTransform::concat(t, p->getNodeToParentTransform());
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor instead of the local origin: with an anchor offset of (100, 50), local
// (120, 60) becomes (20, 10).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::kZero;
}

// In the parent's coordinates, and from this node's own content size alone; children that stick
// out are not counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{Vec2::kZero, m_contentSize});
}

// --- opacity and colour -------------------------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity) {
    // The node's own value is kept apart from the displayed one, so it can be recomputed whenever
    // the parent changes.
    m_realOpacity = opacity;
    updateCascadeOpacityFromParent();
    s_graphChanged = true;
}

void Node::updateCascadeOpacityFromParent() {
    // Without a cascading parent the factor is 255, which leaves the node's own opacity unchanged.
    const std::uint8_t parentOpacity =
        (m_parent && m_parent->m_cascadeOpacity) ? m_parent->m_displayedOpacity : std::uint8_t{255};
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    // The product is computed as int and rounds down: 128 under a parent at 128 gives 16384 / 255
    // = 64.
    m_displayedOpacity = static_cast<std::uint8_t>(m_realOpacity * parentOpacity / 255);
    if (!m_cascadeOpacity) return;
    for (Node* child : m_children)
        child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (m_cascadeOpacity == enabled) return;
    m_cascadeOpacity = enabled;
    // Switching on starts from the parent's factor and runs down through the children, which until
    // now ignored this node's opacity.
    if (enabled) {
        updateCascadeOpacityFromParent();
    } else {
        // The children show their own opacity again.
        for (Node* child : m_children)
            child->updateDisplayedOpacity(255);
    }
    s_graphChanged = true;
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    updateCascadeColorFromParent();
    s_graphChanged = true;
}

void Node::updateCascadeColorFromParent() {
    const Color3B parentColor =
        (m_parent && m_parent->m_cascadeColor) ? m_parent->m_displayedColor : Color3B::kWhite;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Works like opacity, channel by channel: red 200 under a parent's 100 shows as 20000 / 255 =
    // 78. White is the neutral parent colour.
    m_displayedColor = {static_cast<std::uint8_t>(m_realColor.r * parentColor.r / 255),
                        static_cast<std::uint8_t>(m_realColor.g * parentColor.g / 255),
                        static_cast<std::uint8_t>(m_realColor.b * parentColor.b / 255)};
    if (!m_cascadeColor) return;
    for (Node* child : m_children)
        child->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (m_cascadeColor == enabled) return;
    m_cascadeColor = enabled;
    if (enabled) {
        updateCascadeColorFromParent();
    } else {
        for (Node* child : m_children)
            child->updateDisplayedColor(Color3B::kWhite);
    }
    s_graphChanged = true;
}

// --- children -------------------------------------------------------------------------------

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert((!child || !child->m_parent) && "a node can have only one parent");
    // Adding a node to itself or to one of its descendants would close a loop, and the walks up
    // the parents would not end. With asserts compiled out, a child that already has a parent is
    // ignored here, its tag untouched.
    if (!child || child->m_parent || child == this || child->isAncestorOf(this)) return;
    child->m_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    assert((!child || !child->m_parent) && "a node can have only one parent");
    if (!child || child->m_parent || child == this || child->isAncestorOf(this)) return;
    child->m_name = name;
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    // This is the parent's own reference, given back by detachChild() or the destructor.
    child->retain();
    m_children.push_back(child);
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = s_nextArrival++;
    m_reorderDirty = true;
    s_graphChanged = true;
    // Done before onEnter(), so the child's hooks already see the cascaded values.
    if (m_cascadeOpacity) child->updateDisplayedOpacity(m_displayedOpacity);
    if (m_cascadeColor) child->updateDisplayedColor(m_displayedColor);
    // A child added late catches up with its parent. If the parent's transition is still running,
    // the finish hook reaches the child later through onEnterTransitionDidFinish().
    if (m_running) {
        child->onEnter();
        if (m_transitionFinished) child->onEnterTransitionDidFinish();
    }
}

// The walk starts at the parent, so a node is not its own ancestor, and null gives false.
bool Node::isAncestorOf(const Node* node) const {
    for (const Node* p = node ? node->m_parent : nullptr; p; p = p->m_parent) {
        if (p == this) return true;
    }
    return false;
}

Node* Node::getChildByTag(int tag) const {
    // When tags repeat, the first in the current child order wins, and sorting can change that
    // order.
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

// An absent child gives the size of the list, so callers must compare the result with it before
// using it as an index.
std::size_t Node::indexOfChild(const Node* child) const {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    return static_cast<std::size_t>(it - m_children.begin());
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    const std::size_t index = indexOfChild(child);
    if (index < m_children.size()) detachChild(index, cleanup);
}

void Node::detachChild(std::size_t index, bool cleanup) {
    RefPtr<Node> child(m_children[index]); // alive until fully detached
    // The hooks run while the child still has its parent and its place in the list, so they can
    // still look up the tree.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, the actions and schedules that onExit() paused are kept and resume when the
    // child enters a running parent again.
    if (cleanup) child->cleanup();
    // onExit may have changed the children; find the child again.
    index = indexOfChild(child.get());
    // If a hook has already removed the child, that nested call gave back the reference; releasing
    // here too would drop one this node no longer owns.
    if (index >= m_children.size()) return;
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->m_parent = nullptr;
    // A detached child has no parent factor any more, so it shows its own opacity and colour
    // again.
    if (m_cascadeOpacity) child->updateDisplayedOpacity(255);
    if (m_cascadeColor) child->updateDisplayedColor(Color3B::kWhite);
    s_graphChanged = true;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The size is read afresh each time because exit hooks may change the list. Taking the last
    // child also avoids shifting the others.
    while (!m_children.empty())
        detachChild(m_children.size() - 1, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->m_parent != this) return;
    child->m_localZOrder = localZOrder;
    // The new number puts the child last among siblings of equal z order, even when its z order
    // stays the same.
    child->m_orderOfArrival = s_nextArrival++;
    m_reorderDirty = true;
    s_graphChanged = true;
}

void Node::sortAllChildren() {
    if (!m_reorderDirty) return;
    // std::sort does not keep equal elements in order, so the arrival number decides: z -1 with
    // arrival 12 comes first, then z 0 with arrival 7, then z 0 with arrival 9.
    std::sort(m_children.begin(), m_children.end(), [](const Node* l, const Node* r) {
        return l->m_localZOrder != r->m_localZOrder ? l->m_localZOrder < r->m_localZOrder
                                                    : l->m_orderOfArrival < r->m_orderOfArrival;
    });
    m_reorderDirty = false;
}

// --- life in the running scene -------------------------------------------------------------------

void Node::onEnter() {
    // Runs while the node does not yet count as running: children added here are entered by the
    // loop below, and actions started here wait for resume().
    if (m_onEnterCallback) m_onEnterCallback();
    m_running = true;
    // onExit() leaves this flag as it was, so a node entering again has to clear it, or new
    // children would get the finish hook too early.
    m_transitionFinished = false;
    resume();
    // A hook may drop the last other reference to this node, which would free the lists under the
    // loops.
    RefPtr<Node> keep(this);
    for (std::size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->onEnter();
    // Index loop: a child's onEnter may add or remove siblings.
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        // A sibling added during the loop was already entered by insertChild(), since m_running is
        // set; the check prevents a second entry.
        if (!m_children[i]->m_running) m_children[i]->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    m_transitionFinished = true;
    RefPtr<Node> keep(this);
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->onEnterTransitionDidFinish();
}

// Only passes the notice down; the node stays running until onExit().
void Node::onExitTransitionDidStart() {
    RefPtr<Node> keep(this);
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->onExitTransitionDidStart();
}

void Node::onExit() {
    // The callback still sees a running node, before its actions and schedules are paused.
    if (m_onExitCallback) m_onExitCallback();
    RefPtr<Node> keep(this);
    pause();
    m_running = false;
    for (std::size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->onExit();
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        // A child added after m_running was cleared has not been entered, so it must not get an
        // exit.
        if (m_children[i]->m_running) m_children[i]->onExit();
    }
}

// Actions and schedules retain their node, so a dropped branch may stay alive until this runs.
// Children and components stay attached, but the per-frame update goes too and needs a new
// scheduleUpdate().
void Node::cleanup() {
    RefPtr<Node> keep(this);
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->cleanup();
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->m_parent)
        root = root->m_parent;
    // Gives null when the topmost node is not a Scene, as in a branch that is not attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::pause() {
    // Remembered so that actions and schedules added during the pause start paused too. The
    // children are not paused.
    m_paused = true;
    actions().pauseTarget(this);
    scheduler().pauseTarget(this);
}

void Node::resume() {
    m_paused = false;
    actions().resumeTarget(this);
    scheduler().resumeTarget(this);
}

// --- actions ----------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node outside the running scene is held paused until onEnter() resumes
    // it.
    actions().addAction(action, this, !m_running || m_paused);
    return action;
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}
void Node::stopAllActionsByTag(int tag) {
    actions().removeAllActionsByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

// --- schedules --------------------------------------------------------------------------------

void Node::schedule(ScheduleCallback callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // Follows the same rule as runAction(): added paused unless the node is running and not
    // paused.
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, !m_running || m_paused, key);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    // Before the call: dropping the schedules may drop the last reference to this node.
    m_updateScheduled = false;
    scheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::scheduleUpdate() {
    // addComponent() calls this for each component, so repeated calls must not register the update
    // twice.
    if (m_updateScheduled) return;
    m_updateScheduled = true;
    // Unlike other schedules, the node's own update does not keep the node alive.
    scheduler().schedule([this](float dt) { update(dt); }, this, 0.0f, kRepeatForever, 0.0f,
                         !m_running || m_paused, kUpdateKey, false);
}

// This also stops the components, whose updates are driven by update().
void Node::unscheduleUpdate() {
    m_updateScheduled = false;
    unschedule(kUpdateKey);
}

void Node::update(float dt) {
    // The update schedule holds no reference, so a component that drops the last one would
    // otherwise destroy the node in the middle of the loop.
    RefPtr<Node> keep(this);
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (m_components[i]->isEnabled()) m_components[i]->update(dt);
    }
}

// --- components -------------------------------------------------------------------------------

bool Node::addComponent(Component* component) {
    // Names must be unique within a node because getComponent() returns the first match. False
    // means nothing was changed or retained.
    if (!component || component->m_owner || getComponent(component->getName())) return false;
    component->retain();
    m_components.push_back(component);
    // Set before onAdd(), so the hook can reach its node. onEnter() follows at once only on a
    // running node; otherwise the node's own onEnter() calls it.
    component->m_owner = this;
    component->onAdd();
    if (m_running) component->onEnter();
    // Components get their per-frame update through the node's.
    scheduleUpdate();
    return true;
}

Component* Node::getComponent(const std::string& name) const {
    for (Component* component : m_components) {
        if (component->getName() == name) return component;
    }
    return nullptr;
}

bool Node::removeComponent(const std::string& name) {
    return removeComponent(getComponent(name));
}

bool Node::removeComponent(Component* component) {
    auto it = std::find(m_components.begin(), m_components.end(), component);
    if (!component || it == m_components.end()) return false;
    // Taken off the list first, so the hooks no longer find it by name, though m_owner stays valid
    // until they are done. The release comes last because it may destroy the component.
    m_components.erase(it);
    if (m_running) component->onExit();
    component->onRemove();
    component->m_owner = nullptr;
    component->release();
    return true;
}

void Node::removeAllComponents() {
    while (!m_components.empty())
        removeComponent(m_components.back());
}

void Node::detachAllComponents() {
    // From the destructor: the node is no longer running, so only the remove hook runs.
    while (!m_components.empty()) {
        Component* component = m_components.back();
        // Popped before the hook runs, so each pass shortens the list by this component.
        m_components.pop_back();
        component->onRemove();
        component->m_owner = nullptr;
        component->release();
    }
}

// --- drawing ----------------------------------------------------------------------------------

void Node::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    (void)renderer;
    (void)nodeToWorld;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!m_visible) return;
    const AffineTransform nodeToWorld = AffineTransform::concat(getNodeToParentTransform(), parentToWorld);
    // The loops below split the children by z order and rely on the list being sorted.
    sortAllChildren();
    RefPtr<Node> keep(this);
    std::size_t i = 0;
    // Negative z orders go behind the node's own drawing: with children at -1, 0 and 2, the first
    // is visited, then draw() runs, then the other two follow.
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i)
        m_children[i]->visit(renderer, nodeToWorld);
    draw(renderer, nodeToWorld);
    for (; i < m_children.size(); ++i)
        m_children[i]->visit(renderer, nodeToWorld);
}

} // namespace engine
