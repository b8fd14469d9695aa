/*
 * Builds one chart bar as a rotated slider and replays its filling. init chooses the pictures by
 * size, adds a stub for 0 percent and keeps the fill in m_fill; runActionFill later animates the
 * slider's percent back up to that stored value.
 */
#include "progress/AxisGraph.h"

#include "app/Util.h"
#include "engine/base/ActionFloat.h"
#include "engine/render/Sprite.h"

AxisGraph* AxisGraph::create(int percent, bool small) {
    return engine::createAndInit<AxisGraph>(percent, small);
}

// The stub joins the slider as a child while the normal set-up still runs, so a 0 bar also has a
// progress picture, drawn at 0 percent.
bool AxisGraph::init(int percent, bool small) {
    if (!Slider::init()) return false;
    const float thickness = small ? kSmallThickness : kThickness;
    if (percent == 0) {
        engine::Sprite* stub = Util::createSprite(small ? "bar_empty_small.png" : "bar_empty.png");
        if (stub == nullptr) return false;
        stub->setContentSize(engine::Size{thickness, 9.0f});
        stub->setRotation(90.0f);
        stub->setAnchorPoint(engine::Vec2{1.0f, 0.5f});
        stub->setPosition(engine::Vec2{5.0f, 0.0f});
        addChild(stub);
    }
    if (!loadProgressBarTexture(small ? "bar_body_small.png" : "bar_body.png", TextureResType::Local))
        return false;
    // With no cap insets a nine-slice bar is the whole picture stretched along the fill.
    setCapInsets(engine::Rect{0, 0, 0, 0});
    setScale9Enabled(true);
    ignoreContentAdaptWithSize(false);
    setContentSize(engine::Size{kLength, thickness});
    // Turned a quarter to the right, the bar's left end sits on its position and it grows upward.
    setRotation(-90.0f);
    setAnchorPoint(engine::Vec2{0.0f, 0.5f});
    setPosition(engine::Vec2::kZero);
    m_fill = percent;
    setPercent(percent);
    setEnabled(false);
    setTouchEnabled(false);
    setCascadeOpacityEnabled(true);
    setOpacity(kOpacity);
    return true;
}

// An earlier fill is stopped first, or two actions would set the percent in turn. The steps change
// the slider and leave m_fill alone, so a replay interrupted halfway still ends at the right
// value.
void AxisGraph::runActionFill(float duration) {
    stopActionByTag(kFillActionTag);
    if (m_fill < 1) return;
    auto* fill = engine::ActionFloat::create(duration, 0.0f, static_cast<float>(m_fill),
                                             [this](float value) { setPercent(static_cast<int>(value)); });
    fill->setTag(kFillActionTag);
    runAction(fill);
}
