// BasePopup: a layer that is created hidden, placed once in its screen's scene graph and then shown
// and hidden any number of times with animations. It supplies the dimmed background that keeps
// touches from the screen below, the show and hide sequences with their touch guard, and the
// listeners told when a showing or a hiding has finished. Subclasses supply the content, their
// animations and a few hooks. The dark layer and the touch guard are children of the popup (owned
// through the scene graph); the popup owns its listeners, which last for one showing only.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Layer.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class FiniteTimeAction;
class LayerColor;
class Node;
class Sprite;
} // namespace engine

// What a popup listener is told.
enum PopupStateType {
    kPopupStateShown = 0,  // the show animation has finished
    kPopupStateHidden = 1, // the hide animation has finished
};

class BasePopup : public engine::Layer {
public:
    using PopupListener = std::function<void(BasePopup* popup, PopupStateType state)>;
    using ActionList = std::vector<engine::FiniteTimeAction*>;

    // The tag of the sequence that ends a hide; while it runs, further hides are ignored.
    static constexpr int kHideActionTag = 2;
    // The tag of the close button made by createBgPopup.
    static constexpr int kCloseButtonTag = 555;
    static constexpr int kDarkLayerZOrder = -1;
    static constexpr int kTouchGuardZOrder = 200;

    // Records the visible area and hides the popup; subclasses call it first.
    bool init() override;

    // --- hooks subclasses may change ------------------------------------------------------------
    // The actions that show the popup, run together: fade in 0.2 s, scale to 1 in 0.4 s (back out).
    virtual ActionList animationShowPopup();
    // The actions that hide it: fade out 0.2 s, scale to 0.6 in 0.4 s (back in). Never empty for a
    // popup that is ever hidden.
    virtual ActionList animationHidePopup();
    virtual void playSoundOpenPopup() {}
    virtual void playSoundClosePopup() {}
    // The look before the very first show: opacity cascading, transparent, at 0.6.
    virtual void setupForFirstTimeShowPopup();
    // Opacity of the dark layer, 0 to 255.
    virtual float getAlphaValueDarkLayer() { return 210.0f; }
    virtual void callback4Click2DarkLayerBegin() {}
    virtual void callback4Click2DarkLayerEnd() {}
    // Adds a close button (tag 555) at the background's top-right corner when `closeImage` is given;
    // returns `background` (null for none).
    virtual engine::Sprite* createBgPopup(engine::Sprite* background, const std::string& closeImage,
                                          const std::string& closePressedImage);

    // --- showing and hiding ------------------------------------------------------------------------
    // Back to the hidden resting state: actions stopped, invisible, transparent, listeners gone.
    virtual void reset();
    // Moves the popup under `parent` (at `zOrder`) when it is elsewhere, then shows it.
    virtual void show(engine::Node* parent, int zOrder, bool cleanup);
    // Shows the popup where it is; ignored while it is showing or visible.
    virtual void show();
    // Hides the popup; ignored while it is hidden or already hiding.
    virtual void hide();

    void addPopupEventListener(PopupListener listener);
    void clearPopupEventListener();

    bool isShowing() const { return m_isShowing; }
    // Visible and its hide sequence running.
    bool isHiding() const;
    // Another popup of the screen shows (the one it lies in, or one beside it) and is not on its way
    // out: this one's dark layer is then left clear.
    bool isOverShownPopup() const;
    engine::LayerColor* getDarkLayer() const { return m_darkLayer; }
    engine::LayerColor* getTouchGuard() const { return m_touchGuard; }

protected:
    BasePopup() = default;

    const engine::Size& visibleSize() const { return m_visibleSize; }
    const engine::Vec2& visibleOrigin() const { return m_visibleOrigin; }
    // A node at the middle of the visible area that passes its opacity on, added to this popup: the
    // holder of a popup's panel and everything on it.
    engine::Node* addCentredContent();
    // Scales `holder` down, evenly, so that a panel of `size` (in the holder's units) fits the visible
    // area with a small margin on every side; a panel that fits keeps scale 1.
    void scaleToFitScreen(engine::Node* holder, const engine::Size& size) const;
    static constexpr float kScreenMargin = 12.0f;

private:
    void createDarkLayer();
    void createTouchGuard();
    void notify(PopupStateType state);
    // Runs `actions` together; the first of the longest ones is followed by `onFinished`. Returns
    // that sequence (null for an empty list, when `onFinished` runs at once).
    engine::FiniteTimeAction* runTogether(const ActionList& actions, std::function<void()> onFinished,
                                          int tag);

    bool m_isSetupDone = false;
    engine::LayerColor* m_darkLayer = nullptr; // child of this popup
    std::vector<PopupListener> m_listeners;
    engine::LayerColor* m_touchGuard = nullptr; // child of this popup
    bool m_isShowing = false;
    engine::Size m_visibleSize;
    engine::Vec2 m_visibleOrigin;
};
