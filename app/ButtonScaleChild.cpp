/*
 * Takes over the scaling of the title and of a holder node from the engine's button. Each press
 * handler calls the engine's handler with the title pointer set to null, puts the pointer back and
 * then sets the scales itself. The pressed handler marks the title as shrunk, and the normal and
 * disabled handlers undo that once.
 */
#include "app/ButtonScaleChild.h"

ButtonScaleChild* ButtonScaleChild::create(const std::string& normal, const std::string& pressed,
                                           const std::string& disabled, TextureResType source) {
    return engine::createAndInit<ButtonScaleChild>(normal, pressed, disabled, source);
}

void ButtonScaleChild::addScaleNode(engine::Node* node) {
    // The holder is made on the first call, even when `node` is null, and later calls reuse it.
    if (m_scaleChildHolder == nullptr) {
        m_scaleChildHolder = engine::Node::create();
        m_scaleChildHolder->setTag(kHolderTag);
        m_scaleChildHolder->setCascadeOpacityEnabled(true);
        addProtectedChild(m_scaleChildHolder, 0, kHolderTag);
        const engine::Size& size = getContentSize();
        // At the button's centre, so the holder scales about that point; onSizeChanged repeats
        // this whenever the size changes.
        m_scaleChildHolder->setPosition(size.width / 2, size.height / 2);
    }
    if (node == nullptr || node->getParent() == this) return;
    m_scaleChildHolder->addChild(node);
}

void ButtonScaleChild::onSizeChanged() {
    engine::Button::onSizeChanged();
    if (m_scaleChildHolder != nullptr) {
        const engine::Size& size = getContentSize();
        m_scaleChildHolder->setPosition(size.width / 2, size.height / 2);
    }
}

void ButtonScaleChild::onPressStateChangedToPressed() {
    // The engine's own press handling runs without the title, which is scaled here instead.
    engine::Label* title = m_titleRenderer;
    m_titleRenderer = nullptr;
    engine::Button::onPressStateChangedToPressed();
    // Put back before the early return below, so the title pointer is never left null.
    m_titleRenderer = title;
    if (m_pressedTextureLoaded) return; // a pressed picture is shown instead of shrinking
    if (m_scaleChildHolder != nullptr) {
        // A scale action still running would overwrite the scale set next.
        m_scaleChildHolder->stopAllActions();
        m_scaleChildHolder->setScale(1.0f + m_zoomScale);
    }
    if (m_titleRenderer != nullptr && !m_titleShrunk) {
        m_titleRenderer->stopAllActions();
        // The zoom scale is added, not multiplied: a title at 0.5 with a zoom scale of -0.1 goes
        // to 0.4, and subtracting it later gives 0.5 again.
        m_titleRenderer->setScale(m_titleRenderer->getScale() + m_zoomScale);
        m_titleShrunk = true;
    }
}

void ButtonScaleChild::onPressStateChangedToNormal() {
    engine::Label* title = m_titleRenderer;
    m_titleRenderer = nullptr;
    engine::Button::onPressStateChangedToNormal();
    m_titleRenderer = title;
    if (m_pressedTextureLoaded) return;
    if (m_scaleChildHolder != nullptr) m_scaleChildHolder->setScale(1.0f);
    // The engine reports "normal" also when nothing was pressed (a picture changed, the button was
    // enabled again); only a press is undone, or the title would grow with every such report.
    if (m_titleRenderer != nullptr && m_titleShrunk) {
        m_titleRenderer->setScale(m_titleRenderer->getScale() - m_zoomScale);
        m_titleShrunk = false;
    }
}

void ButtonScaleChild::onPressStateChangedToDisabled() {
    engine::Label* title = m_titleRenderer;
    m_titleRenderer = nullptr;
    engine::Button::onPressStateChangedToDisabled();
    m_titleRenderer = title;
    // There is no check for a pressed picture here: the holder is reset in either case, and the
    // title only if a press changed it.
    if (m_scaleChildHolder != nullptr) m_scaleChildHolder->setScale(1.0f);
    if (m_titleRenderer != nullptr && m_titleShrunk) {
        m_titleRenderer->setScale(m_titleRenderer->getScale() - m_zoomScale);
        m_titleShrunk = false;
    }
}
