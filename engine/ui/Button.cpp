#include "engine/ui/Button.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kRendererZ = -2;
// Higher than the pictures' z, so the title is drawn over them.
constexpr int kTitleZ = -1;

bool endsWithTrueType(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // The name is a lower-cased copy, so "Title.TTF" counts; a bare ".ttf" does not, as something
    // must come before the extension.
    return name.size() > 4 && (name.ends_with(".ttf") || name.ends_with(".otf"));
}
} // namespace

Button* Button::create() {
    return createAndInit<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    return createAndInit<Button>(normal, pressed, disabled, type);
}

bool Button::init() {
    if (!Widget::init()) return false;
    // The sprites exist only from here on; layoutRenderers and the press-state handlers check for
    // null because they can be called earlier.
    m_normalRenderer = Sprite::create();
    m_clickedRenderer = Sprite::create();
    m_disabledRenderer = Sprite::create();
    addProtectedChild(m_normalRenderer, kRendererZ);
    addProtectedChild(m_clickedRenderer, kRendererZ);
    addProtectedChild(m_disabledRenderer, kRendererZ);
    m_clickedRenderer->setVisible(false);
    m_disabledRenderer->setVisible(false);
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    if (!init()) return false;
    // The normal picture is the button; without it there is nothing to press.
    if (!normal.empty() && !loadTextureNormal(normal, type)) return false;
    // The results are ignored: a button without these two pictures still works, since the handlers
    // fall back on the normal one.
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
    return true;
}

bool Button::loadInto(Sprite* renderer, const std::string& name, TextureResType type) {
    // For Plist the name is that of a sprite frame; otherwise it is handed on as a picture's name.
    if (type == TextureResType::Plist) return renderer->setSpriteFrame(name);
    return renderer->setTexture(name);
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    // Each load runs before the results are combined; joined directly with && the first failure
    // would skip the rest.
    const bool a = loadTextureNormal(normal, type);
    const bool b = loadTexturePressed(pressed, type);
    const bool c = loadTextureDisabled(disabled, type);
    return a && b && c;
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) {
    if (name.empty()) {
        // The cast picks the texture overload of setTexture over the one that takes a name.
        m_normalRenderer->setTexture(static_cast<Texture2D*>(nullptr));
        m_normalTextureLoaded = false;
    } else if (!loadInto(m_normalRenderer, name, type)) {
        return false;
    } else {
        m_normalTextureLoaded = true;
    }
    // Of the three pictures only the normal one counts in getVirtualRendererSize, so only this
    // loader sets the size again.
    setContentSize(m_customSize);
    return true;
}

bool Button::loadTexturePressed(const std::string& name, TextureResType type) {
    if (name.empty()) {
        m_clickedRenderer->setTexture(static_cast<Texture2D*>(nullptr));
        m_pressedTextureLoaded = false;
    } else if (!loadInto(m_clickedRenderer, name, type)) {
        return false;
    } else {
        m_pressedTextureLoaded = true;
    }
    // Layout resets the sprites to their plain scale; updateCurrentLook must follow to bring back
    // the zoom of a button that is being pressed and to show the right sprite.
    layoutRenderers();
    updateCurrentLook();
    return true;
}

bool Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    if (name.empty()) {
        m_disabledRenderer->setTexture(static_cast<Texture2D*>(nullptr));
        m_disabledTextureLoaded = false;
    } else if (!loadInto(m_disabledRenderer, name, type)) {
        return false;
    } else {
        m_disabledTextureLoaded = true;
    }
    layoutRenderers();
    updateCurrentLook();
    return true;
}

void Button::updateCurrentLook() {
    // Disabled is tested first, so it wins over a highlight that is still set.
    if (!isBright())
        onPressStateChangedToDisabled();
    else if (getBrightStyle() == BrightStyle::Highlight)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

// The button's natural size: the normal picture's, else that of a title with text, else the custom
// size. The first case relies on a successful load having left a frame on the sprite.
Size Button::getVirtualRendererSize() const {
    if (m_normalRenderer != nullptr && m_normalTextureLoaded)
        return m_normalRenderer->getSpriteFrame()->getOriginalSize();
    if (m_titleRenderer != nullptr && !m_titleRenderer->getString().empty())
        return m_titleRenderer->getContentSize();
    return m_customSize;
}

void Button::setScale9Enabled(bool enabled) {
    // Set before layoutRenderers, which reads it to choose between resizing and scaling the
    // sprites.
    m_scale9Enabled = enabled;
    for (Sprite* renderer : {m_normalRenderer, m_clickedRenderer, m_disabledRenderer}) {
        renderer->setScale9Enabled(enabled);
        renderer->setCapInsets(m_capInsets);
    }
    // A nine-slice picture is meant to stretch to a given size, so the button stops taking its
    // size from its content. Disabling nine-slice does not undo this.
    if (enabled) ignoreContentAdaptWithSize(false);
    layoutRenderers();
}

void Button::setCapInsets(const Rect& insets) {
    m_capInsets = insets;
    for (Sprite* renderer : {m_normalRenderer, m_clickedRenderer, m_disabledRenderer})
        renderer->setCapInsets(insets);
}

void Button::onSizeChanged() {
    Widget::onSizeChanged();
    layoutRenderers();
}

// Horizontal scale that makes the picture fill the button: a picture 100 wide in a button 200 wide
// gives 2. It is 1 in nine-slice mode, where the sprite gets the button's size itself, and for a
// missing frame or zero width.
float Button::baseScaleX(const Sprite* renderer) const {
    if (m_scale9Enabled || renderer->getSpriteFrame() == nullptr) return 1.0f;
    const float w = renderer->getSpriteFrame()->getOriginalSize().width;
    return w > 0 ? getContentSize().width / w : 1.0f;
}

// Worked out apart from the width, so a picture may be stretched out of proportion.
float Button::baseScaleY(const Sprite* renderer) const {
    if (m_scale9Enabled || renderer->getSpriteFrame() == nullptr) return 1.0f;
    const float h = renderer->getSpriteFrame()->getOriginalSize().height;
    return h > 0 ? getContentSize().height / h : 1.0f;
}

void Button::layoutRenderers() {
    if (m_normalRenderer == nullptr) return;
    const Size size = getContentSize();
    const Vec2 centre{size.width * 0.5f, size.height * 0.5f};
    for (Sprite* renderer : {m_normalRenderer, m_clickedRenderer, m_disabledRenderer}) {
        renderer->setPosition(centre);
        // Either the size or the scale does the stretching, not both: a 50 × 20 picture in a 100 ×
        // 40 button gets the full size at scale 1 with nine-slice, and otherwise keeps 50 × 20 at
        // scale 2.
        if (m_scale9Enabled) {
            renderer->setContentSize(size);
        } else if (renderer->getSpriteFrame() != nullptr) {
            renderer->setContentSize(renderer->getSpriteFrame()->getOriginalSize());
        }
        renderer->setScale(baseScaleX(renderer), baseScaleY(renderer));
    }
    if (m_titleRenderer != nullptr) m_titleRenderer->setPosition(centre);
}

void Button::onPressStateChangedToNormal() {
    if (m_normalRenderer == nullptr) return; // still being built
    m_normalRenderer->setVisible(true);
    m_normalRenderer->setGrayscale(false);
    m_clickedRenderer->setVisible(false);
    m_disabledRenderer->setVisible(false);
    // Takes back the zoom that the pressed state added.
    m_normalRenderer->setScale(baseScaleX(m_normalRenderer), baseScaleY(m_normalRenderer));
    m_clickedRenderer->setScale(baseScaleX(m_clickedRenderer), baseScaleY(m_clickedRenderer));
    // The title is zoomed only when there is no pressed picture, so only then is it reset. Its
    // actions stop first, or a running one could change the scale again.
    if (!m_pressedTextureLoaded && m_titleRenderer != nullptr) {
        m_titleRenderer->stopAllActions();
        m_titleRenderer->setScale(1.0f);
    }
}

void Button::onPressStateChangedToPressed() {
    if (m_normalRenderer == nullptr) return; // still being built
    m_disabledRenderer->setVisible(false);
    m_normalRenderer->setGrayscale(false);
    if (m_pressedTextureLoaded) {
        m_normalRenderer->setVisible(false);
        m_clickedRenderer->setVisible(true);
        // With a pressed picture the zoom is optional, as the change of picture already shows the
        // press; without one the zoom is the only sign and is always applied.
        const float zoom = m_pressedActionEnabled ? m_zoomScale : 0.0f;
        m_clickedRenderer->setScale(baseScaleX(m_clickedRenderer) + zoom,
                                    baseScaleY(m_clickedRenderer) + zoom);
    } else {
        m_normalRenderer->setVisible(true);
        m_clickedRenderer->setVisible(false);
        m_normalRenderer->stopAllActions();
        // The zoom is added, not multiplied: with a base scale of 2 and a zoom of 0.1 the result
        // is 2.1, a growth of 5 percent.
        m_normalRenderer->setScale(baseScaleX(m_normalRenderer) + m_zoomScale,
                                   baseScaleY(m_normalRenderer) + m_zoomScale);
        if (m_titleRenderer != nullptr) {
            m_titleRenderer->stopAllActions();
            m_titleRenderer->setScale(1.0f + m_zoomScale);
        }
    }
}

void Button::onPressStateChangedToDisabled() {
    if (m_normalRenderer == nullptr) return; // still being built
    m_clickedRenderer->setVisible(false);
    m_normalRenderer->setScale(baseScaleX(m_normalRenderer), baseScaleY(m_normalRenderer));
    if (m_disabledTextureLoaded) {
        m_normalRenderer->setVisible(false);
        m_disabledRenderer->setVisible(true);
    } else {
        // No disabled picture: the normal one, greyed.
        m_normalRenderer->setVisible(true);
        // Greyed only when a normal picture is loaded, as a title-only button has none to grey.
        // The other two handlers turn the grey off again.
        m_normalRenderer->setGrayscale(m_normalTextureLoaded);
        m_disabledRenderer->setVisible(false);
    }
    if (m_titleRenderer != nullptr) m_titleRenderer->setScale(1.0f);
}

// Leaves the title null when no label can be made, so callers check it again afterwards.
void Button::createTitleIfNeeded() {
    if (m_titleRenderer != nullptr) return;
    Label* label = endsWithTrueType(m_titleFontName)
                       ? Label::createWithTTF("", m_titleFontName, m_titleFontSize)
                       : Label::createWithSystemFont("", m_titleFontName, m_titleFontSize);
    if (label == nullptr) return;
    setTitleLabel(label);
}

void Button::setTitleLabel(Label* label) {
    // Setting the same label again must not remove it from the button first.
    if (label == m_titleRenderer) return;
    if (m_titleRenderer != nullptr) removeProtectedChild(m_titleRenderer);
    // Stored before layoutRenderers runs, which centres whatever label is held here. A null label
    // just removes the title.
    m_titleRenderer = label;
    if (label != nullptr) {
        label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
        addProtectedChild(label, kTitleZ);
        layoutRenderers();
    }
}

void Button::setTitleText(const std::string& text) {
    // Clearing a title that was never made does not create one.
    if (text.empty() && m_titleRenderer == nullptr) return;
    createTitleIfNeeded();
    if (m_titleRenderer == nullptr) return;
    m_titleRenderer->setString(text);
    // Without a normal picture the title decides the button's natural size, so a new text can
    // change it.
    if (m_ignoreSize) setContentSize(m_customSize);
}

std::string Button::getTitleText() const {
    return m_titleRenderer != nullptr ? m_titleRenderer->getString() : "";
}

void Button::setTitleFontName(const std::string& fontName) {
    m_titleFontName = fontName;
    if (m_titleRenderer == nullptr) return;
    // A new font may need the other kind of label, so a new one is built and the text and colour
    // are carried over. If that fails, the old label stays in place.
    const std::string text = m_titleRenderer->getString();
    const Color3B color = m_titleRenderer->getColor();
    Label* label = endsWithTrueType(fontName) ? Label::createWithTTF(text, fontName, m_titleFontSize)
                                              : Label::createWithSystemFont(text, fontName, m_titleFontSize);
    if (label == nullptr) return;
    label->setColor(color);
    setTitleLabel(label);
}

void Button::setTitleFontSize(float size) {
    // Kept even without a title, for the label that createTitleIfNeeded makes later.
    m_titleFontSize = size;
    if (m_titleRenderer != nullptr) m_titleRenderer->setFontSize(size);
}

float Button::getTitleFontSize() const {
    return m_titleFontSize;
}

void Button::setTitleColor(const Color3B& color) {
    // Made now, with no text, so that a colour set before the text is not lost.
    createTitleIfNeeded();
    if (m_titleRenderer != nullptr) m_titleRenderer->setColor(color);
}

} // namespace engine
