/*
 * Builds the main menu screen in init, then answers the back key. The background, the menu layer
 * and the quit popup are added in that order, and one that cannot be made is left out while init
 * still succeeds. Key presses reach testOnKeyReleased, which opens the popup init stored.
 */
#include "app/SceneMainMenu.h"

#include "app/GameEvents.h"
#include "app/LayerMainMenu.h"
#include "app/PopupConfirmQuit.h"
#include "app/SceneType.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "host/GAManager.h"
#include "host/NativeUtils.h"

SceneMainMenu* SceneMainMenu::create() {
    return engine::createAndInit<SceneMainMenu>();
}

bool SceneMainMenu::init() {
    if (!engine::Scene::init()) return false;
    GAManager::getInstance()->trackingScreen("Main Screen");
    NativeUtils::showAd();
    initBackground();
    // This pointer and the popup's stay null when creation fails, so callers of the getters must
    // check.
    m_layerMainMenu = LayerMainMenu::create();
    if (m_layerMainMenu != nullptr) addChild(m_layerMainMenu);
    m_popupConfirmQuit = PopupConfirmQuit::create();
    if (m_popupConfirmQuit != nullptr) addChild(m_popupConfirmQuit, kPopupZOrder);

    auto* listener = engine::EventListenerKeyboard::create();
    // The callback captures a bare this, so it must not run after the scene is gone.
    listener->onKeyPressed = [this](engine::KeyCode keyCode, engine::Event* event) {
        testOnKeyReleased(keyCode, event);
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                this);
    return true;
}

void SceneMainMenu::onEnter() {
    engine::Scene::onEnter();
    GameEvents::reportSceneChanged(SceneType::kSceneMainMenu);
}

void SceneMainMenu::initBackground() {
    auto& director = engine::Director::getInstance();
    const engine::Size size = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    engine::Sprite* background = Util::createSprite("bg_game.png");
    if (background == nullptr) return;
    // The origin need not be zero: origin (0, 100) with size 720 × 1080 gives the centre (360,
    // 640).
    background->setPosition(origin + engine::Vec2{size.width / 2, size.height / 2});
    // Covers exactly the visible area, stretched on each axis.
    const engine::Size picture = background->getContentSize();
    // An empty picture would divide by zero, so it keeps its scale.
    if (picture.width > 0 && picture.height > 0)
        background->setScale(size.width / picture.width, size.height / picture.height);
    addChild(background);
}

void SceneMainMenu::testOnKeyReleased(engine::KeyCode keyCode, engine::Event*) {
    // Only the back key (code 6, which Escape shares) is handled.
    if (keyCode != engine::KeyCode::Back) return;
    // The click sounds on each back press, even when the popup is already open or missing.
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
    if (m_popupConfirmQuit == nullptr || m_popupConfirmQuit->isVisible()) return;
    m_popupConfirmQuit->prepareAndShow();
}
