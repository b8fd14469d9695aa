/*
 * Shows a movable inner layout through a clipped window. Children added from outside go into that
 * inner layout, and every scroll, jump or resize ends in setInnerContainerPosition, which clamps
 * it to the view. Touches arrive by two ways, the view's own touch handlers and
 * interceptTouchEvent for those on child widgets; both feed dragBy, which moves the content and
 * tracks its speed. On release startGlide may schedule glide, which runs on until it is slow or
 * blocked. The inner layout's origin is its lower left corner, so y rises as the view moves
 * towards the bottom of the content.
 */
#include "engine/ui/ScrollView.h"

#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/render/RenderUtil.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

ScrollView* ScrollView::create() {
    return createAndInit<ScrollView>();
}

// Draws the scroll bar above the container, inside the clip.
class ScrollView::ScrollBar final : public Node {
public:
    static ScrollBar* create(ScrollView* owner) {
        return createAndInitWith<ScrollBar>(&ScrollBar::initBar, owner);
    }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override {
        m_owner->drawScrollBar(renderer, nodeToWorld);
    }

private:
    bool initBar(ScrollView* owner) {
        m_owner = owner;
        return init();
    }

    ScrollView* m_owner = nullptr; // the parent
};

// Until m_inner is set, addChild falls back to the base class, and onSizeChanged leaves the
// container alone.
bool ScrollView::init() {
    if (!Layout::init()) return false;
    m_inner = Layout::create();
    addProtectedChild(m_inner, 0);
    // One below the closing clip marker at INT_MAX, so the bar is drawn over the container and
    // still clipped.
    addProtectedChild(ScrollBar::create(this), INT_MAX - 1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    if (m_inner == nullptr)
        Layout::addChild(child, localZOrder, tag); // while being built
    else
        m_inner->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    if (m_inner == nullptr)
        Layout::addChild(child, localZOrder, name);
    else
        m_inner->addChild(child, localZOrder, name);
}

// Looks in the inner container, since that is where addChild puts the children.
Node* ScrollView::getChildByTag(int tag) const {
    return m_inner->getChildByTag(tag);
}

// Only the content goes; the container, the scroll bar and the clip markers stay.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    m_inner->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    if (m_inner == nullptr) return;
    // Setting the container's own size again widens it to at least the new view and clamps its
    // position anew.
    setInnerContainerSize(m_inner->getContentSize());
}

// The container is never smaller than the view. Growing it keeps its top edge in place: in a view
// 300 high, a container 800 high at y -500 has its top at 300, and at 1000 high it moves to y
// -700.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size inner{std::max(size.width, view.width), std::max(size.height, view.height)};
    // Must be read before the new size is set, or the old top edge is lost.
    const float oldTop = m_inner->getPositionY() + m_inner->getContentSize().height;
    m_inner->setContentSize(inner);
    // Keep the top edge where it was (the top of the view for a new container).
    const bool fresh = m_inner->getContentSize().height == 0 || oldTop == 0;
    setInnerContainerPosition(Vec2{m_inner->getPositionX(), (fresh ? view.height : oldTop) - inner.height});
}

const Size& ScrollView::getInnerContainerSize() const {
    return m_inner->getContentSize();
}

// With a view 300 high and a container 800 high, y runs from -500 (top in view) to 0 (bottom in
// view). The min with 0 keeps the lower bound from passing the upper one, which std::clamp
// requires.
Vec2 ScrollView::clampPosition(const Vec2& position) const {
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    return Vec2{std::clamp(position.x, std::min(0.0f, view.width - inner.width), 0.0f),
                std::clamp(position.y, std::min(0.0f, view.height - inner.height), 0.0f)};
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    m_inner->setPosition(clampPosition(position));
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return m_inner->getPosition();
}

void ScrollView::jumpToTop() {
    setInnerContainerPosition(
        Vec2{m_inner->getPositionX(), getContentSize().height - m_inner->getContentSize().height});
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition(Vec2{m_inner->getPositionX(), 0});
}

void ScrollView::jumpToLeft() {
    setInnerContainerPosition(Vec2{0, m_inner->getPositionY()});
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    m_scrollBarEnabled = enabled;
    markGraphChanged();
}

void ScrollView::dragBy(const Vec2& delta) {
    // The finger's speed, for the glide after it lets go.
    const double now = Director::getInstance().getTotalTime();
    const double dt = now - m_lastDragTime;
    // If the clock has not moved on, the speed is left as it is, which avoids a division by zero,
    // and the content still scrolls.
    if (dt > 0.0) {
        const float k = static_cast<float>(std::min(1.0, dt / 0.05)); // smooth over about 50 ms
        // Blends the newest speed in by the time it covers. From rest, 8 units in 0.016 s is 500
        // units a second with k = 0.32, so m_velocity becomes 160; a gap of 0.05 s or more
        // replaces the old speed completely.
        m_velocity = m_velocity * (1.0f - k) + delta * static_cast<float>(1.0 / dt) * k;
        m_lastDragTime = now;
    }
    scrollBy(delta);
}

void ScrollView::startGlide() {
    const double sinceDrag = Director::getInstance().getTotalTime() - m_lastDragTime;
    // A finger that rested for more than 0.1 s before letting go meant to stop there, so the older
    // speed is thrown away.
    if (sinceDrag > 0.1 || m_velocity.length() < kMinGlideSpeed) {
        m_velocity = Vec2{};
        return;
    }
    schedule([this](float dt) { glide(dt); }, "ScrollView.glide");
}

void ScrollView::stopGlide() {
    m_velocity = Vec2{};
    unschedule("ScrollView.glide");
}

void ScrollView::glide(float dt) {
    const Vec2 before = m_inner->getPosition();
    scrollBy(m_velocity * dt);
    // The exponential makes the loss of speed depend on elapsed time and not on the number of
    // frames: two half steps damp as much as one whole step.
    m_velocity *= std::exp(-kGlideDamping * dt);
    // Stops when slow or against an edge.
    if (m_velocity.length() < kMinGlideSpeed / 4 || m_inner->getPosition() == before) stopGlide();
}

// Filters drags and glides by direction; the jumps and setInnerContainerPosition are not bound by
// it.
void ScrollView::scrollBy(const Vec2& delta) {
    Vec2 step = delta;
    if (m_direction == Direction::Vertical || m_direction == Direction::None) step.x = 0;
    if (m_direction == Direction::Horizontal || m_direction == Direction::None) step.y = 0;
    setInnerContainerPosition(m_inner->getPosition() + step);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    m_scrolling = false;
    // A new touch catches gliding content and clears the speed, so the next glide is measured from
    // this touch alone.
    stopGlide();
    m_lastDragTime = Director::getInstance().getTotalTime();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    // A touch on the view itself scrolls from its first move; the threshold applies only to
    // touches that began on a child.
    dragBy(touch->getDelta());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    m_scrolling = false;
    startGlide();
}

// Unlike a normal end, a cancelled touch starts no glide.
void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    m_scrolling = false;
}

// Follows a touch that belongs to a child widget. Until it has moved further than kScrollThreshold
// from its start it is left to the child; from then on it scrolls the view until it ends.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
    case TouchEventType::Began:
        m_scrolling = false;
        stopGlide();
        m_lastDragTime = Director::getInstance().getTotalTime();
        break;
    case TouchEventType::Moved:
        if (!m_scrolling && (touch->getLocation() - touch->getStartLocation()).length() > kScrollThreshold) {
            m_scrolling = true;
            sender->setHighlighted(false); // a drag is not a click on the child
        }
        // Not an else branch, so the move that crosses the threshold already scrolls by its own
        // delta.
        if (m_scrolling) {
            sender->setHighlighted(false);
            dragBy(touch->getDelta());
        }
        break;
    case TouchEventType::Ended:
        // Without scrolling the touch was a plain press on the child, and the content must not
        // glide.
        if (m_scrolling) startGlide();
        m_scrolling = false;
        break;
    case TouchEventType::Canceled:
        m_scrolling = false;
        break;
    }
    Layout::interceptTouchEvent(type, sender, touch);
}

void ScrollView::drawScrollBar(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_scrollBarEnabled) return;
    const Size& view = getContentSize();
    const Size& inner = m_inner->getContentSize();
    const Color4B color = displayedVertexColor(*this, Color4B{52, 65, 85, 160});
    const float thickness = 4.0f;
    const auto bar = [&](float x0, float y0, float x1, float y1) {
        const Vertex quad[4] = {{applyTransform(nodeToWorld, x0, y0), color, Vec2{}},
                                {applyTransform(nodeToWorld, x1, y0), color, Vec2{}},
                                {applyTransform(nodeToWorld, x0, y1), color, Vec2{}},
                                {applyTransform(nodeToWorld, x1, y1), color, Vec2{}}};
        renderer.drawQuad(nullptr, quad);
    };
    // The container must be larger than the view, which also keeps the division by hidden below
    // from dividing by zero.
    if ((m_direction == Direction::Vertical || m_direction == Direction::Both) &&
        inner.height > view.height) {
        const float hidden = inner.height - view.height;
        // The bar takes the share of the view that the view takes of the container: 300 of 900
        // gives a bar 100 long. At y -600 its top is at 300, and at y 0 its top is at 100, so it
        // ends at the lower edge.
        const float length = view.height * view.height / inner.height;
        // 0 with the top of the container in view, 1 with its bottom.
        const float down = std::clamp((m_inner->getPositionY() + hidden) / hidden, 0.0f, 1.0f);
        const float top = view.height - (view.height - length) * down;
        bar(view.width - thickness - 2, top - length, view.width - 2, top);
    }
    if ((m_direction == Direction::Horizontal || m_direction == Direction::Both) &&
        inner.width > view.width) {
        const float hidden = inner.width - view.width;
        const float length = view.width * view.width / inner.width;
        // x is 0 at the left end and -hidden at the right end, so the sign is turned to get a
        // share from 0 to 1.
        const float x0 = (view.width - length) * std::clamp(-m_inner->getPositionX() / hidden, 0.0f, 1.0f);
        bar(x0, 2, x0 + length, 2 + thickness);
    }
}

} // namespace engine
