// A clipping box that shows a larger inner container and lets a finger drag it vertically,
// horizontally or both. Children added to the scroll view go into the inner container (which
// the scroll view owns as a protected child). Touches that start on a child widget still scroll
// once the finger has moved far enough; the child then gets no click. A quick flick keeps the
// container gliding to a stop. The optional scroll bar is
// drawn by the scroll view itself.
#pragma once

#include "engine/ui/Layout.h"

namespace engine {

class ScrollView : public Layout {
public:
    enum class Direction { None, Vertical, Horizontal, Both };

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }
    Layout* getInnerContainer() const { return m_inner; }
    // The inner container is never smaller than the view; its top-left stays in view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Moves the container, kept within its bounds.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();

    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return m_scrollBarEnabled; }
    void setBounceEnabled(bool /*enabled*/) {}

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Node::addChild;
    Node* getChildByTag(int tag) const;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // Finger travel (design units) before a touch on a child turns into a scroll.
    static constexpr float kScrollThreshold = 8.0f;
    // A release faster than this (units/s) keeps the container gliding, slowing down.
    static constexpr float kMinGlideSpeed = 60.0f;
    static constexpr float kGlideDamping = 5.0f;
    // Stops a glide in progress.
    void stopGlide();
    bool isGliding() const { return m_velocity.length() > 0.0f; }

protected:
    ScrollView() = default;
    friend class CreateAccess;
    void onSizeChanged() override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

private:
    class ScrollBar;
    void drawScrollBar(Renderer& renderer, const AffineTransform& nodeToWorld);
    void scrollBy(const Vec2& delta);
    void dragBy(const Vec2& delta);
    void startGlide();
    void glide(float dt);
    Vec2 clampPosition(const Vec2& position) const;

    Layout* m_inner = nullptr; // protected child
    Direction m_direction = Direction::Vertical;
    bool m_scrollBarEnabled = true;
    bool m_scrolling = false;
    Vec2 m_velocity;
    double m_lastDragTime = 0.0;
};

} // namespace engine
