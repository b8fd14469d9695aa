/*
 * Works as a small state machine on the engine button's touch callbacks. A claimed press turns the
 * highlight on, moves keep it in step with the finger, and its value at release decides between a
 * flip and a cancel. The state flag picks which pair of pictures is loaded and the highlight only
 * the bright style, so either changes without the other. The handlers keep a reference to the
 * button while its listeners run, because their last steps still touch members.
 */
#include "app/ToggleButton.h"

#include "engine/base/Touch.h"
#include "engine/render/SpriteFrameCache.h"

ToggleButton* ToggleButton::create(const std::string& onPicture, const std::string& onPressed,
                                   const std::string& offPicture, const std::string& offPressed) {
    return engine::createAndInit<ToggleButton>(onPicture, onPressed, offPicture, offPressed);
}

bool ToggleButton::init(const std::string& onPicture, const std::string& onPressed,
                        const std::string& offPicture, const std::string& offPressed) {
    m_toggle = true;
    // The on picture alone decides the source of all four pictures, so a set must not be split
    // between sprite sheets and files.
    m_source = engine::SpriteFrameCache::getInstance()->hasSpriteFrame(onPicture) ? TextureResType::Plist
                                                                                  : TextureResType::Local;
    // Only the on pair is loaded here; the off pair is first loaded when the state changes, so
    // success says nothing about the off pictures.
    if (!engine::Button::init(onPicture, onPressed, "", m_source)) return false;
    m_onPicture = onPicture;
    m_onPressedPicture = onPressed;
    m_offPicture = offPicture;
    m_offPressedPicture = offPressed;
    return true;
}

void ToggleButton::loadPicturesOfState() {
    if (m_toggle) {
        loadTextures(m_onPicture, m_onPressedPicture, m_onPressedPicture, m_source);
    } else {
        loadTextures(m_offPicture, m_offPressedPicture, m_offPressedPicture, m_source);
    }
}

void ToggleButton::setToggle(bool on) {
    if (on == m_toggle) return;
    m_toggle = on;
    loadPicturesOfState();
}

bool ToggleButton::revertToggle() {
    m_toggle = !m_toggle;
    loadPicturesOfState();
    return m_toggle;
}

void ToggleButton::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted) return;
    m_highlighted = highlighted;
    setBrightStyle(highlighted ? BrightStyle::Highlight : BrightStyle::Normal);
}

bool ToggleButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!isClaimable(touch->getLocation())) return false;
    retain(); // a listener may remove this toggle
    setHighlighted(true);
    pushDownEvent();
    release();
    return true;
}

void ToggleButton::onTouchMoved(engine::Touch* touch, engine::Event*) {
    retain();
    setHighlighted(hitTest(touch->getLocation()));
    moveEvent();
    release();
}

void ToggleButton::onTouchEnded(engine::Touch*, engine::Event*) {
    retain();
    // The release position is not tested again; the last move decides. Press, drag off and lift:
    // the highlight is already false, so listeners hear a cancel and the state stays.
    if (m_highlighted) {
        revertToggle();
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
    // Cleared after the listeners ran, so during a tap they still find isHighlighted() true; a
    // cancelled touch clears it first.
    setHighlighted(false);
    release();
}

void ToggleButton::onTouchCancelled(engine::Touch*, engine::Event*) {
    retain();
    setHighlighted(false);
    cancelUpEvent();
    release();
}
