// The scene-graph node: a transform (position, anchor, size, scale, rotation), visibility, tag and
// name, z-order, opacity and colour with optional cascading, children, components, and the hooks that
// run when the node joins or leaves the running scene. A node owns (retains) its children and its
// components; its parent is borrowed. Actions and schedules started through a node are kept by the
// Director's action manager and scheduler, which retain the node while they run.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Component;
class Renderer;
class Scene;
class Touch;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // Repeat count meaning "until unscheduled".
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Prefer create(): it hands the node to the release pool.
    Node();
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- transform -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Vec2{m_position.x, y}); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    // The point of the content box, in fractions of its size, that sits at the position.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the node's bottom-left corner sits at the position whatever the anchor (scenes, layers).
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meant for nodes scaled uniformly.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }

    // Children are drawn by z-order; equal z-orders keep the order in which they were added.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    std::uint64_t getOrderOfArrival() const { return m_orderOfArrival; }

    // --- opacity and colour ------------------------------------------------------------------
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return m_realOpacity; }
    // Own opacity times the cascading ancestors' (0..255); what the drawer uses.
    std::uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // --- children -----------------------------------------------------------------------------
    // Adding null does nothing; adding a node that already has a parent is a mistake (asserted in
    // debug builds, ignored otherwise).
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    void addChild(Node* child) {
        addChild(child, child ? child->m_localZOrder : 0, child ? child->m_tag : kInvalidTag);
    }
    void addChild(Node* child, int localZOrder) {
        addChild(child, localZOrder, child ? child->m_tag : kInvalidTag);
    }

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T> T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // Children: new ones are appended; sortAllChildren() (run by every draw) puts them in drawing order.
    const std::vector<Node*>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    bool isAncestorOf(const Node* node) const;

    // Removal with cleanup also stops the node's actions and schedules (and those of its subtree).
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    // Sorts the children by z-order, then arrival (only when something changed).
    void sortAllChildren();

    // --- life in the running scene -----------------------------------------------------------
    // Called when the node joins a running scene; overrides must call the base first.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    // Called when the node leaves the running scene; overrides must call the base.
    virtual void onExit();
    // Stops every action and schedule of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_running; }
    // Hooks run at the start of onEnter / onExit, for nodes that are not subclassed.
    void setOnEnterCallback(std::function<void()> callback) { m_onEnterCallback = std::move(callback); }
    void setOnExitCallback(std::function<void()> callback) { m_onExitCallback = std::move(callback); }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    // --- actions ------------------------------------------------------------------------------
    // Starts `action` on this node (paused while the node is not running) and returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- schedules ----------------------------------------------------------------------------
    using ScheduleCallback = std::function<void(float)>;
    // Runs `callback` every frame until unscheduled.
    void schedule(ScheduleCallback callback, const std::string& key);
    // Runs every `interval` seconds (0 = every frame) until unscheduled.
    void schedule(ScheduleCallback callback, float interval, const std::string& key);
    // Runs `repeat` + 1 times (kRepeatForever: until unscheduled), first after `delay` seconds
    // when delay > 0, else after one interval; then every interval.
    void schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame while the node runs. Unlike the schedules above, it does not
    // keep the node alive.
    void scheduleUpdate();
    void unscheduleUpdate();
    // Per-frame update; the base runs the enabled components' update.
    virtual void update(float dt);

    // Pauses / resumes this node's actions and schedules (done on exit / enter). Actions and schedules
    // started while the node is paused start paused.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // --- components ---------------------------------------------------------------------------
    // Attaches `component` (retained); false when it is null, already attached somewhere, or a
    // component of the same name is attached here.
    bool addComponent(Component* component);
    Component* getComponent(const std::string& name) const;
    template <class T> T* getComponent(const std::string& name) const {
        return dynamic_cast<T*>(getComponent(name));
    }
    bool removeComponent(const std::string& name);
    bool removeComponent(Component* component);
    void removeAllComponents();
    std::size_t getComponentCount() const { return m_components.size(); }

    // --- spaces ------------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // As above, with node points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content box in the parent's coordinates.
    Rect getBoundingBox() const;

    // --- drawing ------------------------------------------------------------------------------
    // Draws this node alone; nothing by default.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // Draws the subtree: children with negative z first, then this node, then the other children.
    // Invisible nodes are skipped with their subtree. A node that sets up the renderer for its
    // subtree (a clip) wraps this.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);

    // True once, after any node property changed since the last call (the idle check).
    static bool consumeGraphChanged();
    static bool isGraphChanged() { return s_graphChanged; }
    static void markGraphChanged() { s_graphChanged = true; }

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);
    std::size_t indexOfChild(const Node* child) const;
    void detachAllComponents();
    void updateCascadeOpacityFromParent();
    void updateCascadeColorFromParent();

    static inline bool s_graphChanged = true;
    static inline std::uint64_t s_nextArrival = 1;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_ignoreAnchor = false;
    bool m_visible = true;
    bool m_running = false;
    bool m_paused = false;
    bool m_transitionFinished = false;
    bool m_reorderDirty = false;
    bool m_updateScheduled = false;
    int m_tag = kInvalidTag;
    std::string m_name;
    int m_localZOrder = 0;
    std::uint64_t m_orderOfArrival = 0;

    std::uint8_t m_realOpacity = 255;
    std::uint8_t m_displayedOpacity = 255;
    Color3B m_realColor = Color3B::kWhite;
    Color3B m_displayedColor = Color3B::kWhite;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;        // each retained
    std::vector<Component*> m_components; // each retained
    std::function<void()> m_onEnterCallback;
    std::function<void()> m_onExitCallback;
};

} // namespace engine
