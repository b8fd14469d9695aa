#include "popups/BasePopup.h"

#include "app/ButtonScaleChild.h"
#include "app/Util.h"
#include "engine/base/ActionEase.h"
#include "engine/base/CallFunc.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/FadeIn.h"
#include "engine/base/FadeOut.h"
#include "engine/base/ScaleTo.h"
#include "engine/base/Sequence.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Both full-screen layers are scaled up so that they cover the screen wherever the popup sits.
constexpr float kCoverScale = 100.0f;

engine::EventDispatcher& dispatcher() {
    return engine::Director::getInstance().getEventDispatcher();
}

// Makes a black layer whose darkness is set by opacity alone. At opacity 0 it can still take
// touches, because the listeners put on it test visibility and not opacity.
engine::LayerColor* createCover(std::uint8_t opacity) {
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0});
    if (layer == nullptr) return nullptr;
    layer->setOpacity(opacity);
    layer->setScale(kCoverScale);
    return layer;
}

} // namespace

bool BasePopup::init() {
    if (!engine::Layer::init()) return false;
    auto& director = engine::Director::getInstance();
    m_visibleSize = director.getVisibleSize();
    m_visibleOrigin = director.getVisibleOrigin();
    setVisible(false);
    return true;
}

BasePopup::ActionList BasePopup::animationShowPopup() {
    return {engine::FadeIn::create(0.2f), engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, 1.0f))};
}

BasePopup::ActionList BasePopup::animationHidePopup() {
    return {engine::FadeOut::create(0.2f), engine::EaseBackIn::create(engine::ScaleTo::create(0.4f, 0.6f))};
}

// The starting values match the default animations: the fade starts from 0 and the scale grows
// from 0.6, which is also where the default hide ends.
void BasePopup::setupForFirstTimeShowPopup() {
    setCascadeOpacityEnabled(true);
    setOpacity(0);
    setScale(0.6f);
}

engine::Sprite* BasePopup::createBgPopup(engine::Sprite* background, const std::string& closeImage,
                                         const std::string& closePressedImage) {
    if (background == nullptr) return nullptr;
    if (closeImage.empty()) return background;
    ButtonScaleChild* close = Util::createButton(closeImage, closePressedImage, "", engine::Vec2::kZero, 1.0f,
                                                 [this](engine::Ref*) { hide(); });
    if (close == nullptr) return background;
    const engine::Size& area = background->getContentSize();
    const engine::Size& button = close->getContentSize();
    // Half the button's size in from the top-right corner: a 400 by 300 background with a 40 by 40
    // button gives (380, 280).
    close->setPosition(area.width - button.width / 2, area.height - button.height / 2);
    close->setTag(kCloseButtonTag);
    background->addChild(close);
    return background;
}

void BasePopup::reset() {
    stopAllActions();
    setVisible(false);
    m_isShowing = false;
    setOpacity(0);
    m_listeners.clear();
    if (m_touchGuard != nullptr) m_touchGuard->setVisible(false);
}

void BasePopup::show(engine::Node* parent, int zOrder, bool cleanup) {
    if (parent == nullptr) return;
    // Under the right parent already, the popup is not moved, and `zOrder` and `cleanup` have no
    // effect.
    if (getParent() != parent) {
        retain(); // kept alive while it changes parent
        if (getParent() != nullptr) removeFromParentAndCleanup(cleanup);
        parent->addChild(this, zOrder);
        release();
    }
    show();
}

void BasePopup::show() {
    if (m_isShowing || isVisible()) return;
    m_isShowing = true;
    if (m_darkLayer == nullptr) createDarkLayer();
    // Over a shown popup the screen is dimmed already; a second dark layer would take it nearly to
    // black. This one still takes the touches.
    if (m_darkLayer != nullptr) {
        const auto alpha = static_cast<std::uint8_t>(std::lround(getAlphaValueDarkLayer()));
        m_darkLayer->setOpacity(isOverShownPopup() ? 0 : alpha);
    }
    if (!m_isSetupDone) {
        setupForFirstTimeShowPopup();
        m_isSetupDone = true;
    }
    setVisible(true);
    // Until it has finished appearing the popup takes no tap: a late tap meant for what was there
    // before (a button of the popup that just left) must not land on a button rising in its place.
    // A press that begins meanwhile stays the guard's to its end.
    if (m_touchGuard == nullptr) createTouchGuard();
    if (m_touchGuard != nullptr) m_touchGuard->setVisible(true);
    const ActionList actions = animationShowPopup();
    playSoundOpenPopup();
    runTogether(
        actions,
        [this] {
            m_isShowing = false;
            if (m_touchGuard != nullptr && !isHiding()) m_touchGuard->setVisible(false);
            notify(kPopupStateShown);
        },
        engine::Action::kInvalidTag);
}

void BasePopup::hide() {
    if (!isVisible() || isHiding()) return;
    const ActionList actions = animationHidePopup();
    // A popup without a hide animation leaves only with its screen.
    if (actions.empty()) return;
    if (m_touchGuard == nullptr) createTouchGuard();
    if (m_touchGuard != nullptr) m_touchGuard->setVisible(true);
    playSoundClosePopup();
    runTogether(
        actions,
        [this] {
            notify(kPopupStateHidden);
            if (m_touchGuard != nullptr) m_touchGuard->setVisible(false);
            reset();
        },
        kHideActionTag);
}

namespace {

// A popup other than `self` and those inside it that is shown (visible and not on its way out)
// somewhere below `node`.
bool hasShownPopupBesides(const engine::Node* node, const BasePopup* self) {
    if (node == self || !node->isVisible()) return false;
    if (const auto* popup = dynamic_cast<const BasePopup*>(node); popup != nullptr && !popup->isHiding())
        return true;
    for (const engine::Node* child : node->getChildren())
        if (hasShownPopupBesides(child, self)) return true;
    return false;
}

} // namespace

bool BasePopup::isOverShownPopup() const {
    const engine::Node* root = this;
    while (root->getParent() != nullptr)
        root = root->getParent();
    return hasShownPopupBesides(root, this);
}

bool BasePopup::isHiding() const {
    return getActionByTag(kHideActionTag) != nullptr;
}

void BasePopup::addPopupEventListener(PopupListener listener) {
    // An empty function is dropped here because calling it in notify would throw.
    if (listener) m_listeners.push_back(std::move(listener));
}

void BasePopup::clearPopupEventListener() {
    m_listeners.clear();
}

engine::Node* BasePopup::addCentredContent() {
    engine::Node* content = engine::Node::create();
    // With the origin at (0, 0) and a visible area of 1280 by 720 this is (640, 360).
    content->setPosition(m_visibleOrigin + engine::Vec2{m_visibleSize.width / 2, m_visibleSize.height / 2});
    content->setCascadeOpacityEnabled(true);
    addChild(content);
    return content;
}

void BasePopup::scaleToFitScreen(engine::Node* holder, const engine::Size& size) const {
    if (holder == nullptr || size.width <= 0 || size.height <= 0) return;
    const float roomX = m_visibleSize.width - 2 * kScreenMargin;
    const float roomY = m_visibleSize.height - 2 * kScreenMargin;
    if (roomX <= 0 || roomY <= 0) return;
    const float scale = std::min({1.0f, roomX / size.width, roomY / size.height});
    holder->setScale(scale);
}

void BasePopup::createDarkLayer() {
    m_darkLayer = createCover(static_cast<std::uint8_t>(std::lround(getAlphaValueDarkLayer())));
    if (m_darkLayer == nullptr) return;
    m_darkLayer->setName("popup_dark_layer");
    // In a window wider or taller than the game's frame it dims the bands beside the frame too, so
    // the popup does not sit on a bright page.
    m_darkLayer->setReachesBorders(true);
    addChild(m_darkLayer, kDarkLayerZOrder);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        callback4Click2DarkLayerBegin();
        // Claims the touch only while the popup is visible; a claimed touch is swallowed and does
        // not reach the screen below.
        return isVisible();
    };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { callback4Click2DarkLayerEnd(); };
    listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { callback4Click2DarkLayerEnd(); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, m_darkLayer);
}

void BasePopup::createTouchGuard() {
    m_touchGuard = createCover(0);
    if (m_touchGuard == nullptr) return;
    m_touchGuard->setName("popup_touch_guard");
    m_touchGuard->setVisible(false);
    addChild(m_touchGuard, kTouchGuardZOrder);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    engine::LayerColor* guard = m_touchGuard;
    listener->onTouchBegan = [guard](engine::Touch*, engine::Event*) { return guard->isVisible(); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, m_touchGuard);
}

void BasePopup::notify(PopupStateType state) {
    // A listener may add or clear listeners, or show and hide popups; call the ones there were.
    const std::vector<PopupListener> listeners = m_listeners;
    for (const PopupListener& listener : listeners)
        listener(this, state);
}

engine::FiniteTimeAction* BasePopup::runTogether(const ActionList& actions, std::function<void()> onFinished,
                                                 int tag) {
    if (actions.empty()) {
        onFinished();
        return nullptr;
    }
    // The end callback has to follow the action that finishes last. For the default show, 0.2 s
    // and 0.4 s, index 1 is chosen and the callback comes after the scaling; on a tie the strict
    // comparison keeps the earlier action.
    std::size_t longest = 0;
    for (std::size_t i = 1; i < actions.size(); ++i) {
        if (actions[i]->getDuration() > actions[longest]->getDuration()) longest = i;
    }
    engine::FiniteTimeAction* last = nullptr;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (i != longest) {
            runAction(actions[i]);
            continue;
        }
        // `onFinished` is moved from, which is sound because only one index equals `longest`. The
        // tag goes on this sequence alone, and isHiding() finds a running hide by it.
        last = engine::Sequence::create(actions[i], engine::CallFunc::create(std::move(onFinished)));
        last->setTag(tag);
        runAction(last);
    }
    return last;
}
