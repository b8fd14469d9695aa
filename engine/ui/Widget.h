// The base of the touchable widgets: a node that can claim touches inside its box (optionally
// swallowing them from the nodes below), follows them through moved / ended / cancelled, and
// reports a click and the four touch-event types to callbacks. It keeps "protected" children
// (its own pictures and labels): real children of the node, listed apart so the widget can find
// and replace them. The touch listener is owned by the event dispatcher; callbacks are owned here.
#pragma once

#include "engine/base/Node.h"

#include <functional>
#include <vector>

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

class Widget : public Node {
public:
    enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };
    enum class BrightStyle { None = -1, Normal = 0, Highlight = 1 };
    // Where pictures come from: files on the search path, or frames of the loaded sheets.
    enum class TextureResType { Local = 0, Plist = 1 };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Whether the widget claims touches at all (off by default for the plain widget).
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // A claimed touch is hidden from the nodes below (on by default).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }
    // Also hand the touch events to the widget ancestors (so a scroll view can drag); on by default.
    void setPropagateTouchEvents(bool propagate) { m_propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return m_propagateTouchEvents; }

    void setBright(bool bright);
    bool isBright() const { return m_bright; }
    // Normal shows the normal look, Highlight the pressed look.
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return m_brightStyle; }
    bool isHighlighted() const { return m_highlight; }
    void setHighlighted(bool highlight);

    void addTouchEventListener(TouchCallback callback) { m_touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { m_clickCallback = std::move(callback); }

    // Whether a world point lies inside the content box.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Visible (with every ancestor), enabled, inside the box and inside every clipping ancestor.
    bool isClaimable(const Vec2& worldPoint) const;

    const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

    // When false, the widget keeps the content size it was given instead of its picture's.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }

    void setContentSize(const Size& size) override;

    // Touch handlers; subclasses that override them usually call the base.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Protected children: added as real children and remembered here.
    void addProtectedChild(Node* child, int localZOrder = 0, int tag = kInvalidTag);
    Node* getProtectedChildByTag(int tag) const;
    void removeProtectedChild(Node* child, bool cleanup = true);
    const std::vector<Node*>& getProtectedChildren() const { return m_protectedChildren; }
    // Clipping widgets (scroll views) report their clip box in world units.
    virtual bool isClippingEnabled() const { return false; }
    virtual Rect getClippingWorldRect() const { return Rect::kZero; }

    void removeChild(Node* child, bool cleanup = true) override;
    // Removes the ordinary children only; the widget's own pictures stay.
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    Widget() = default;
    friend class CreateAccess;

    // Called after the content size changed.
    virtual void onSizeChanged() {}
    // The size the widget's pictures have (for content adaptation).
    virtual Size getVirtualRendererSize() const { return getContentSize(); }
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // Sends a touch event to the callback (and a click after Ended).
    void pushDownEvent();
    void moveEvent();
    void releaseUpEvent();
    void cancelUpEvent();
    // The nearest ancestor widget, for propagation.
    Widget* getWidgetParent() const;
    // Ancestors that scroll view may use to hear about touches of their contents.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    bool m_ignoreSize = true;
    Size m_customSize; // the size last asked for, kept while the widget adapts to its picture

private:
    void updateBrightLook();

    EventListenerTouchOneByOne* m_touchListener = nullptr; // owned by the event dispatcher
    bool m_enabled = true;
    bool m_bright = true;
    bool m_touchEnabled = false;
    bool m_swallowTouches = true;
    bool m_propagateTouchEvents = true;
    bool m_highlight = false;
    BrightStyle m_brightStyle = BrightStyle::None;
    Vec2 m_touchBeganPosition;
    Vec2 m_touchMovePosition;
    Vec2 m_touchEndPosition;
    TouchCallback m_touchCallback;
    ClickCallback m_clickCallback;
    std::vector<Node*> m_protectedChildren; // borrowed: the node's children list owns them
};

} // namespace engine
