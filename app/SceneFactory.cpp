// The scene factory behind Util::getSceneBySceneType: the one file of app/ that knows the screens.
// Everything else of app/ lies below the screens and includes none of them; a new screen is added
// to the switch here (a static library would drop a screen that registered itself, so there is none).
// Every screen gets the keyboard's way to its buttons here, the one place screens are made.
#include "app/SceneLoading.h"
#include "app/SceneMainMenu.h"
#include "app/Util.h"
#include "board/TableCom.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/ui/KeyboardFocusCom.h"
#include "gameplay/SceneGameplay.h"
#include "gameplay/SceneTutorial.h"
#include "progress/PopupSelectCell.h"
#include "progress/SceneStatistic.h"
#include "storage/GameSettings.h"
#include "storage/SettingsCatalogue.h"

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

// The table of the game on screen (the game layer carries it as a component), or null.
TableCom* findTable(const engine::Node* node) {
    if (node == nullptr) return nullptr;
    if (auto* table = node->getComponent<TableCom>(TableCom::kComponentName)) return table;
    for (const engine::Node* child : node->getChildren())
        if (TableCom* table = findTable(child)) return table;
    return nullptr;
}

} // namespace

BasePopup* Util::createBlockStylePopup() {
    PopupSelectCell* popup = PopupSelectCell::create();
    if (popup == nullptr) return nullptr;
    // A style chosen while a game is on screen redraws its board and blocks at once, unless the
    // cells are set to keep their own mixed colours.
    popup->setOnCellSelected([](core::CellColorType style) {
        if (storage::readFlag(storage::settings::kMixedColours)) return;
        if (TableCom* table = findTable(engine::Director::getInstance().getRunningScene()))
            table->setCellTypeShow(style);
    });
    return popup;
}

engine::Scene* Util::getSceneBySceneType(SceneType type) {
    engine::Scene* scene = createScreen(type);
    if (scene != nullptr) scene->addComponent(engine::KeyboardFocusCom::create());
    return scene;
}
