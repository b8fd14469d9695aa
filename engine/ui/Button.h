// A push button with three pictures (normal, pressed, disabled) from files or sheet frames, an
// optional title label, and a zoom while pressed. The pictures and the title are protected
// children of the button (owned through the scene graph). Without a pressed picture the normal
// picture and the title shrink or grow by the zoom scale while the button is held.
#pragma once

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class Button : public Widget {
public:
    static Button* create();
    // Empty names mean "no such picture". Null when the normal picture cannot be loaded.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::Local);
    bool init() override;
    virtual bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type);

    // Each loader returns false (and keeps the old picture) when the picture cannot be loaded; an
    // empty name clears that picture.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    bool isPressedTextureLoaded() const { return m_pressedTextureLoaded; }
    bool isDisabledTextureLoaded() const { return m_disabledTextureLoaded; }

    // The scale the pictures change by while pressed: −0.1 shrinks to 90 %.
    void setZoomScale(float scale) { m_zoomScale = scale; }
    float getZoomScale() const { return m_zoomScale; }
    // With a pressed picture, also zoom it while pressed.
    void setPressedActionEnabled(bool enabled) { m_pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return m_pressedActionEnabled; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9Enabled; }
    void setCapInsets(const Rect& insets);

    // Title: a label centred on the button, made on first use with the system font.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    void setTitleLabel(Label* label);
    Label* getTitleRenderer() const { return m_titleRenderer; }
    Label* getTitleLabel() const { return m_titleRenderer; }

    Sprite* getRendererNormal() const { return m_normalRenderer; }
    Sprite* getRendererClicked() const { return m_clickedRenderer; }
    Sprite* getRendererDisabled() const { return m_disabledRenderer; }

protected:
    Button() = default;
    friend class CreateAccess;

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    Size getVirtualRendererSize() const override;

    Sprite* m_normalRenderer = nullptr; // protected children
    Sprite* m_clickedRenderer = nullptr;
    Sprite* m_disabledRenderer = nullptr;
    Label* m_titleRenderer = nullptr;
    float m_zoomScale = 0.1f;
    bool m_pressedActionEnabled = false;
    bool m_pressedTextureLoaded = false;
    bool m_disabledTextureLoaded = false;
    bool m_normalTextureLoaded = false;
    bool m_scale9Enabled = false;
    Rect m_capInsets;
    std::string m_titleFontName;
    float m_titleFontSize = 14.0f;

    // The scale that fits a renderer's picture to the content size (1 with nine-slice).
    float baseScaleX(const Sprite* renderer) const;
    float baseScaleY(const Sprite* renderer) const;
    // Re-applies the look of the current state after a picture changed.
    void updateCurrentLook();

private:
    bool loadInto(Sprite* renderer, const std::string& name, TextureResType type);
    void layoutRenderers();
    void createTitleIfNeeded();
};

} // namespace engine
