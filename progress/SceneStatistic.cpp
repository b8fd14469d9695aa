/*
 * Assembles the statistics screen from a stretched background and a layer that does the actual
 * work, and handles leaving it. The moment given to create() passes through init() to the layer,
 * so one value serves the whole build. Entering the scene reports the change of screen, and the
 * back key leads to the main menu.
 */
#include "progress/SceneStatistic.h"

#include "app/GameEvents.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "progress/LayerStatistic.h"
#include "storage/StatisticData.h"

// The clock is read once here and handed on.
SceneStatistic* SceneStatistic::create() {
    return create(storage::StatisticData::currentTime());
}

SceneStatistic* SceneStatistic::create(std::time_t now) {
    return engine::createAndInit<SceneStatistic>(now);
}

bool SceneStatistic::init(std::time_t now) {
    if (!engine::Scene::init()) return false;
    engine::Director& director = engine::Director::getInstance();
    const engine::Size size = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    if (engine::Sprite* background =
            Util::createSprite("bg_game.png", {origin.x + size.width / 2, origin.y + size.height / 2})) {
        const engine::Size picture = background->getContentSize();
        // Each axis is stretched on its own, so the proportions may change: an 800 by 1200 picture
        // on a 640 by 1200 view gets 0.8 and 1. The test avoids dividing by zero.
        if (picture.width > 0 && picture.height > 0)
            background->setScale(size.width / picture.width, size.height / picture.height);
        addChild(background);
    }
    m_layer = LayerStatistic::create(now);
    // The background may be missing, but without the layer the scene is not made.
    if (m_layer == nullptr) return false;
    addChild(m_layer);

    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [this](engine::KeyCode keyCode, engine::Event* event) {
        testOnKeyReleased(keyCode, event);
    };
    director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void SceneStatistic::onEnter() {
    engine::Scene::onEnter();
    GameEvents::reportSceneChanged(SceneType::kSceneStatistic);
}

void SceneStatistic::testOnKeyReleased(engine::KeyCode keyCode, engine::Event* /*event*/) {
    if (keyCode != engine::KeyCode::Back) return;
    SoundManager::getInstance()->playSoundEffectBtnClick();
    Util::replaceScene(SceneType::kSceneMainMenu);
}
