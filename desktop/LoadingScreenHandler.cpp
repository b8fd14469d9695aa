/*
 * Holds the bot back on each frame where the scene is the loading scene, bare or still fading out.
 */
#include "desktop/LoadingScreenHandler.h"

#include "app/SceneLoading.h"
#include "engine/base/TransitionScene.h"

namespace desktop {

bool LoadingScreenHandler::isLoading(engine::Scene& scene) {
    if (dynamic_cast<SceneLoading*>(&scene) != nullptr) return true;
    // During the fade the transition is the scene passed in.
    const auto* fade = dynamic_cast<engine::TransitionScene*>(&scene);
    return fade != nullptr && dynamic_cast<SceneLoading*>(fade->getOutScene()) != nullptr;
}

bool LoadingScreenHandler::update(engine::Scene& scene, float, const BotTouches&) {
    return isLoading(scene);
}

} // namespace desktop
