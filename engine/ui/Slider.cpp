/*
 * Shows a value as a partly filled bar with an optional thumb and lets a finger change it. The
 * state is the percentage, its maximum, the nine-slice flag and the widget's size; whatever
 * changes one of them ends in layoutRenderers, which recomputes the placing of all three sprites.
 * Touch handlers let Widget judge and record the touch first, then turn its position into a
 * percentage. The listener hears about percentages set by touch, not about those set through
 * setPercent.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Slider* Slider::create() {
    return createAndInit<Slider>();
}

bool Slider::init() {
    if (!Widget::init()) return false;
    // Widget::init has already run the normal-look hook by now, so the hooks and layoutRenderers
    // must cope with sprites that are still null.
    m_barRenderer = Sprite::create();
    m_progressRenderer = Sprite::create();
    m_ballRenderer = Sprite::create();
    // Anchored at its left edge, the progress picture grows rightwards from x = 0 as its width
    // changes.
    m_progressRenderer->setAnchorPoint(Vec2{0, 0.5f});
    addProtectedChild(m_barRenderer, -3);
    addProtectedChild(m_progressRenderer, -2);
    addProtectedChild(m_ballRenderer, -1);
    m_ballRenderer->setVisible(false);
    setTouchEnabled(true);
    return true;
}

bool Slider::loadInto(Sprite* sprite, const std::string& name, TextureResType type) {
    if (name.empty()) return false;
    return type == TextureResType::Plist ? sprite->setSpriteFrame(name) : sprite->setTexture(name);
}

bool Slider::loadBarTexture(const std::string& name, TextureResType type) {
    if (!loadInto(m_barRenderer, name, type)) return false;
    m_barLoaded = true;
    // The loaded flag must be set before this: re-applying the requested size asks
    // getVirtualRendererSize when the widget adapts to its picture, and ends in layoutRenderers.
    setContentSize(m_customSize);
    return true;
}

bool Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    if (!loadInto(m_progressRenderer, name, type)) return false;
    m_progressLoaded = true;
    setContentSize(m_customSize);
    return true;
}

bool Slider::loadSlidBallTextures(const std::string& normal, TextureResType type) {
    if (!loadInto(m_ballRenderer, normal, type)) return false;
    m_ballLoaded = true;
    m_ballRenderer->setVisible(true);
    layoutRenderers();
    return true;
}

void Slider::setScale9Enabled(bool enabled) {
    m_scale9 = enabled;
    m_barRenderer->setScale9Enabled(enabled);
    m_progressRenderer->setScale9Enabled(enabled);
    if (enabled) ignoreContentAdaptWithSize(false);
    layoutRenderers();
}

void Slider::setCapInsets(const Rect& insets) {
    setCapInsetsBarRenderer(insets);
    setCapInsetProgressBarRenderer(insets);
}

void Slider::setCapInsetsBarRenderer(const Rect& insets) {
    m_barRenderer->setCapInsets(insets);
}

void Slider::setCapInsetProgressBarRenderer(const Rect& insets) {
    m_progressRenderer->setCapInsets(insets);
}

void Slider::setPercent(int percent) {
    const int clamped = std::clamp(percent, 0, m_maxPercent);
    if (clamped == m_percent) return;
    m_percent = clamped;
    layoutRenderers();
}

void Slider::setMaxPercent(int maximum) {
    // A maximum of at least 1 keeps the division in layoutRenderers away from zero and the clamp
    // range in setPercent valid. Lowering it from 100 to 50 turns a percentage of 80 into 50.
    m_maxPercent = std::max(1, maximum);
    m_percent = std::min(m_percent, m_maxPercent);
    layoutRenderers();
}

Size Slider::getVirtualRendererSize() const {
    if (m_barLoaded) return m_barRenderer->getSpriteFrame()->getOriginalSize();
    if (m_progressLoaded) return m_progressRenderer->getSpriteFrame()->getOriginalSize();
    return m_customSize;
}

void Slider::onSizeChanged() {
    Widget::onSizeChanged();
    layoutRenderers();
}

void Slider::layoutRenderers() {
    if (m_barRenderer == nullptr) return;
    const Size size = getContentSize();
    // With 30 of 120 and a width of 200 the fraction is 0.25, so the thumb's x is 50.
    const float fraction = static_cast<float>(m_percent) / static_cast<float>(m_maxPercent);
    m_barRenderer->setPosition(size.width * 0.5f, size.height * 0.5f);
    m_progressRenderer->setPosition(0, size.height * 0.5f);
    m_ballRenderer->setPosition(size.width * fraction, size.height * 0.5f);
    const auto fit = [&](Sprite* sprite, float widthFraction) {
        if (sprite->getSpriteFrame() == nullptr) return;
        if (m_scale9) {
            // Nine-slice pictures are resized, not scaled, so scale and visible part are first
            // reset from whatever the plain mode left.
            sprite->setScale(1.0f);
            sprite->setVisiblePart(Vec2{0, 0}, Vec2{1, 1});
            sprite->setContentSize(Size{size.width * widthFraction, size.height});
            sprite->setVisible(widthFraction > 0.0f || sprite == m_barRenderer);
            return;
        }
        // A plain picture is stretched to the slider and the progress shows only its left part.
        const Size original = sprite->getSpriteFrame()->getOriginalSize();
        sprite->setContentSize(original);
        sprite->setScale(original.width > 0 ? size.width / original.width : 1.0f,
                         original.height > 0 ? size.height / original.height : 1.0f);
        // A 100 wide picture in a 200 wide slider gets scale 2; at a quarter filled, its left 25
        // units show and cover 50.
        if (sprite == m_progressRenderer) sprite->setVisiblePart(Vec2{0, 0}, Vec2{widthFraction, 1});
    };
    fit(m_barRenderer, 1.0f);
    fit(m_progressRenderer, fraction);
}

void Slider::onPressStateChangedToNormal() {
    if (m_barRenderer == nullptr) return; // still being built
    for (Sprite* sprite : {m_barRenderer, m_progressRenderer, m_ballRenderer})
        sprite->setGrayscale(false);
}

void Slider::onPressStateChangedToDisabled() {
    if (m_ballRenderer == nullptr) return;
    // The game's bars are disabled sliders that must keep their colours; only the thumb greys.
    m_ballRenderer->setGrayscale(m_ballLoaded);
}

void Slider::percentFromTouch(const Vec2& worldPoint) {
    const float width = getContentSize().width;
    if (width <= 0) return;
    const float x = convertToNodeSpace(worldPoint).x;
    // Points beyond either end count as 0 or the maximum. With width 200, x = 50 and maximum 10,
    // 2.5 rounds to 3.
    const int percent =
        static_cast<int>(std::lround(std::clamp(x / width, 0.0f, 1.0f) * static_cast<float>(m_maxPercent)));
    if (percent == m_percent) return;
    setPercent(percent);
    if (m_callback) m_callback(this, EventType::PercentChanged);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    if (m_callback) m_callback(this, EventType::SlideBallDown);
    percentFromTouch(getTouchBeganPosition());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    percentFromTouch(getTouchMovePosition());
}

// No percentage is worked out here; the one from the last press or move stands.
void Slider::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    if (m_callback) m_callback(this, EventType::SlideBallUp);
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    if (m_callback) m_callback(this, EventType::SlideBallCancel);
}

} // namespace engine
