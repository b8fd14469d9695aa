// A slider: a bar picture, a progress picture filled from the left by percent / maximum percent,
// and an optional thumb. Dragging (when enabled) sets the percentage and reports it. The pictures
// are protected children of the slider. The game uses it as a plain bar, with only the progress
// picture, nine-slice on and the widget disabled.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {

class Slider : public Widget {
public:
    enum class EventType { PercentChanged, SlideBallDown, SlideBallUp, SlideBallCancel };
    using Callback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();
    bool init() override;

    // Each returns false (and keeps the old picture) when the picture cannot be loaded.
    bool loadBarTexture(const std::string& name, TextureResType type = TextureResType::Local);
    bool loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::Local);
    bool loadSlidBallTextures(const std::string& normal, TextureResType type = TextureResType::Local);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(const Rect& insets);
    void setCapInsetsBarRenderer(const Rect& insets);
    void setCapInsetProgressBarRenderer(const Rect& insets);

    // Clamped to 0…maximum.
    void setPercent(int percent);
    int getPercent() const { return m_percent; }
    // At least 1.
    void setMaxPercent(int maximum);
    int getMaxPercent() const { return m_maxPercent; }

    void addEventListener(Callback callback) { m_callback = std::move(callback); }

    Sprite* getBarRenderer() const { return m_barRenderer; }
    Sprite* getProgressBarRenderer() const { return m_progressRenderer; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    Slider() = default;
    friend class CreateAccess;
    void onSizeChanged() override;
    Size getVirtualRendererSize() const override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToDisabled() override;

private:
    void layoutRenderers();
    void percentFromTouch(const Vec2& worldPoint);
    bool loadInto(Sprite* sprite, const std::string& name, TextureResType type);

    Sprite* m_barRenderer = nullptr; // protected children
    Sprite* m_progressRenderer = nullptr;
    Sprite* m_ballRenderer = nullptr;
    bool m_barLoaded = false;
    bool m_progressLoaded = false;
    bool m_ballLoaded = false;
    bool m_scale9 = false;
    int m_percent = 0;
    int m_maxPercent = 100;
    Callback m_callback;
};

} // namespace engine
