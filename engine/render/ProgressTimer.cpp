/*
 * Shows a cut-out of a sprite whose extent follows a percentage. The setters clamp their input and
 * mark the graph changed; draw asks getShownPart for the visible fractions and has the sprite draw
 * that part, stretched to this node's size and tinted by both nodes.
 */
#include "engine/render/ProgressTimer.h"

#include "engine/render/RenderUtil.h"

#include <algorithm>

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (sprite == nullptr) return nullptr;
    return createAndInitWith<ProgressTimer>(&ProgressTimer::initWithSprite, sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    m_sprite = sprite;
    sprite->retain();
    setAnchorPoint(Vec2{0.5f, 0.5f});
    setContentSize(sprite->getContentSize());
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (m_sprite != nullptr) m_sprite->release();
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    m_midpoint = Vec2{std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
    markGraphChanged();
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    m_changeRate = Vec2{std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
    markGraphChanged();
}

void ProgressTimer::setPercentage(float percentage) {
    const float clamped = std::clamp(percentage, 0.0f, 100.0f);
    // Compared after clamping, so going from 100 to 120 changes nothing and marks nothing.
    if (clamped == m_percentage) return;
    m_percentage = clamped;
    markGraphChanged();
}

void ProgressTimer::getShownPart(Vec2& min, Vec2& max) const {
    const float alpha = m_percentage / 100.0f;
    // The shown extent on an axis: the whole box where the rate is 0, alpha of it where it is 1,
    // centred on the midpoint and pushed back inside the box.
    const auto axis = [alpha](float mid, float rate, float& low, float& high) {
        // At 25 percent with rate 1, half is 0.125. A midpoint of 0 gives -0.125 to 0.125, pushed
        // back to 0 to 0.25; a midpoint of 0.5 gives 0.375 to 0.625.
        const float half = ((1.0f - rate) + alpha * rate) * 0.5f;
        low = mid - half;
        high = mid + half;
        if (low < 0.0f) {
            high -= low;
            low = 0.0f;
        }
        if (high > 1.0f) {
            low -= high - 1.0f;
            high = 1.0f;
        }
        low = std::max(low, 0.0f);
    };
    axis(m_midpoint.x, m_changeRate.x, min.x, max.x);
    axis(m_midpoint.y, m_changeRate.y, min.y, max.y);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The zero test is needed because an axis with rate 0 counts as whole at any percentage; with
    // both rates 0 the full sprite would show at 0 percent.
    if (m_sprite == nullptr || m_percentage <= 0.0f) return;
    Vec2 min;
    Vec2 max;
    getShownPart(min, max);
    const Color3B own = m_sprite->getColor();
    const Color4B color = displayedVertexColor(*this, Color4B{own.r, own.g, own.b, m_sprite->getOpacity()});
    // The sprite's box is stretched onto this node's content size.
    const Size spriteSize = m_sprite->getContentSize();
    const Size size = getContentSize();
    AffineTransform toSprite = nodeToWorld;
    // An empty sprite box would mean dividing by zero, so it skips the stretch. A sprite 100 wide
    // on a node 200 wide is scaled by 2.
    if (spriteSize.width > 0 && spriteSize.height > 0) {
        const AffineTransform stretch{size.width / spriteSize.width,   0, 0,
                                      size.height / spriteSize.height, 0, 0};
        toSprite = AffineTransform::concat(stretch, nodeToWorld);
    }
    m_sprite->drawPart(renderer, toSprite, min, max, color);
}

} // namespace engine
