/*
 * Gives scene nodes a touchable box with a normal, pressed or disabled look. With touch enabled, a
 * listener forwards each touch to the virtual onTouch methods; these switch the highlight, tell
 * the nearest widget ancestor if propagation is on and run the widget's own callbacks last, a
 * click coming only from a release while highlighted. Look changes reach subclasses through the
 * onPressStateChanged hooks, and size changes through onSizeChanged. The class also keeps a list
 * of protected children, which a bulk removal leaves in place.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Touch.h"

#include <algorithm>

namespace engine {

Widget* Widget::create() {
    return createAndInit<Widget>();
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2{0.5f, 0.5f});
    // Runs a look hook of the subclass while its own init has yet to create its pictures, so hooks
    // must accept null members.
    setBright(true);
    return true;
}

Widget::~Widget() {
    if (m_touchListener != nullptr) {
        // The listener's functions hold a bare pointer to this widget, so it must leave the
        // dispatcher before the widget dies; the release matches the retain in setTouchEnabled.
        Director::getInstance().getEventDispatcher().removeEventListener(m_touchListener);
        m_touchListener->release();
    }
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    if (!enabled) {
        if (m_touchListener != nullptr) {
            dispatcher.removeEventListener(m_touchListener);
            m_touchListener->release();
            m_touchListener = nullptr;
        }
        return;
    }
    m_touchListener = EventListenerTouchOneByOne::create();
    m_touchListener->retain();
    m_touchListener->setSwallowTouches(m_swallowTouches);
    m_touchListener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    m_touchListener->claimsAt = [this](const Vec2& worldPoint) { return isClaimable(worldPoint); };
    m_touchListener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    m_touchListener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    m_touchListener->onTouchCancelled = [this](Touch* touch, Event* event) {
        onTouchCancelled(touch, event);
    };
    dispatcher.addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallowTouches = swallow;
    if (m_touchListener != nullptr) m_touchListener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    // Set before the look changes, because a hook may read isEnabled, as TabHeader::refreshLook
    // does.
    m_enabled = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    m_bright = bright;
    if (m_bright) {
        // Clearing the style first gets past the equality test in setBrightStyle, so the normal
        // hook runs again after a disabled look.
        m_brightStyle = BrightStyle::None;
        setBrightStyle(BrightStyle::Normal);
    } else {
        onPressStateChangedToDisabled();
    }
    markGraphChanged();
}

void Widget::setBrightStyle(BrightStyle style) {
    if (m_brightStyle == style) return;
    m_brightStyle = style;
    updateBrightLook();
}

void Widget::updateBrightLook() {
    if (m_brightStyle == BrightStyle::Normal)
        onPressStateChangedToNormal();
    else if (m_brightStyle == BrightStyle::Highlight)
        onPressStateChangedToPressed();
    markGraphChanged();
}

void Widget::setHighlighted(bool highlight) {
    if (highlight == m_highlight) return;
    m_highlight = highlight;
    if (m_bright)
        setBrightStyle(m_highlight ? BrightStyle::Highlight : BrightStyle::Normal);
    else
        onPressStateChangedToDisabled();
}

void Widget::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // The requested size is kept even when the picture's size replaces it: asking for 200 by 30
    // with a 100 by 20 picture gives a node of 100 by 20. It must be stored before
    // getVirtualRendererSize, which may return it, and onSizeChanged must come last to see the
    // final size.
    m_customSize = size;
    if (m_ignoreSize) Node::setContentSize(getVirtualRendererSize());
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    m_ignoreSize = ignore;
    setContentSize(ignore ? getVirtualRendererSize() : m_customSize);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool Widget::isClaimable(const Vec2& worldPoint) const {
    if (!isVisibleInTree() || !m_enabled || !m_touchEnabled) return false;
    // One disabled widget above blocks the touch, and so does a clipping one whose rectangle
    // misses the point, as for a button scrolled out of view. Ancestors that are not widgets are
    // passed over.
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) {
            if (!widget->isEnabled()) return false;
            if (widget->isClippingEnabled() && !widget->getClippingWorldRect().containsPoint(worldPoint))
                return false;
        }
    }
    return hitTest(worldPoint);
}

Widget* Widget::getWidgetParent() const {
    for (Node* node = getParent(); node != nullptr; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // Passes the event up unchanged until an override such as ScrollView's takes it or no widget
    // ancestor remains.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/) {
    m_touchBeganPosition = touch->getLocation();
    if (!isClaimable(m_touchBeganPosition)) return false;
    retain(); // callbacks may remove this widget
    setHighlighted(true);
    if (m_propagateTouchEvents) {
        if (Widget* parent = getWidgetParent())
            parent->interceptTouchEvent(TouchEventType::Began, this, touch);
    }
    pushDownEvent();
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/) {
    m_touchMovePosition = touch->getLocation();
    retain();
    // The highlight follows the finger in and out of the box. The parent hears afterwards, so a
    // highlight it clears is not set again by this move.
    setHighlighted(hitTest(m_touchMovePosition));
    if (m_propagateTouchEvents) {
        if (Widget* parent = getWidgetParent())
            parent->interceptTouchEvent(TouchEventType::Moved, this, touch);
    }
    moveEvent();
    release();
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/) {
    m_touchEndPosition = touch->getLocation();
    retain();
    if (m_propagateTouchEvents) {
        if (Widget* parent = getWidgetParent())
            parent->interceptTouchEvent(TouchEventType::Ended, this, touch);
    }
    // Read after the parent has been told, so a parent that clears the highlight turns the click
    // into a cancel, and before the next line clears it.
    const bool wasHighlighted = m_highlight;
    setHighlighted(false);
    if (wasHighlighted)
        releaseUpEvent();
    else
        cancelUpEvent();
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/) {
    retain();
    if (m_propagateTouchEvents) {
        if (Widget* parent = getWidgetParent())
            parent->interceptTouchEvent(TouchEventType::Canceled, this, touch);
    }
    setHighlighted(false);
    cancelUpEvent();
    release();
}

void Widget::pushDownEvent() {
    if (m_touchCallback) m_touchCallback(this, TouchEventType::Began);
}

void Widget::moveEvent() {
    if (m_touchCallback) m_touchCallback(this, TouchEventType::Moved);
}

void Widget::releaseUpEvent() {
    if (m_touchCallback) m_touchCallback(this, TouchEventType::Ended);
    if (m_clickCallback) m_clickCallback(this);
}

void Widget::cancelUpEvent() {
    if (m_touchCallback) m_touchCallback(this, TouchEventType::Canceled);
}

void Widget::addProtectedChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr) return;
    Node::addChild(child, localZOrder, tag);
    // The child is an ordinary child as well; this list of plain pointers only marks it, so
    // removeChild has to drop the entry when the child goes.
    m_protectedChildren.push_back(child);
}

Node* Widget::getProtectedChildByTag(int tag) const {
    for (Node* child : m_protectedChildren) {
        if (child->getTag() == tag) return child;
    }
    return nullptr;
}

void Widget::removeProtectedChild(Node* child, bool cleanup) {
    removeChild(child, cleanup);
}

void Widget::removeChild(Node* child, bool cleanup) {
    m_protectedChildren.erase(std::remove(m_protectedChildren.begin(), m_protectedChildren.end(), child),
                              m_protectedChildren.end());
    Node::removeChild(child, cleanup);
}

void Widget::removeAllChildrenWithCleanup(bool cleanup) {
    // A copy, since removing children changes the node's own list during the loop.
    const std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (std::find(m_protectedChildren.begin(), m_protectedChildren.end(), child) ==
            m_protectedChildren.end())
            Node::removeChild(child, cleanup);
    }
}

} // namespace engine
