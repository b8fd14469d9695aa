// The scene factory behind Util::getSceneBySceneType: the one file of app/ that knows the screens.
// Everything else of app/ lies below the screens and includes none of them; a new screen is added
// to the switch here (a static library would drop a screen that registered itself, so there is none).
// Every screen gets the keyboard's way to its buttons here, the one place screens are made.
#include "app/SceneLoading.h"
#include "app/SceneMainMenu.h"
#include "app/Util.h"
#include "engine/ui/KeyboardFocusCom.h"
#include "gameplay/SceneGameplay.h"
#include "gameplay/SceneTutorial.h"
#include "progress/SceneStatistic.h"

namespace {

engine::Scene* createScreen(SceneType type) {
    switch (type) {
    case SceneType::kSceneLoading:
        return SceneLoading::create();
    case SceneType::kSceneGameplay:
        return SceneGameplay::create();
    case SceneType::kSceneTutorial:
        return SceneTutorial::create();
    case SceneType::kSceneMainMenu:
        return SceneMainMenu::create();
    case SceneType::kSceneStatistic:
        return SceneStatistic::create();
    }
    return nullptr;
}

} // namespace

BasePopup* Util::createBlockStylePopup() {
    // The block style popup of the settings is not part of the game yet.
    return nullptr;
}

engine::Scene* Util::getSceneBySceneType(SceneType type) {
    engine::Scene* scene = createScreen(type);
    if (scene != nullptr) scene->addComponent(engine::KeyboardFocusCom::create());
    return scene;
}
