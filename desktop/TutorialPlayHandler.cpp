/*
 * Finds the tutorial layer and hands its scripted moves to the board play's drag, keeping every
 * frame until the tutorial is finished.
 */
#include "desktop/TutorialPlayHandler.h"

#include "engine/base/Scene.h"
#include "gameplay/LayerTutorial.h"

namespace desktop {

LayerTutorial* TutorialPlayHandler::findTutorial(engine::Scene& scene) {
    return dynamic_cast<LayerTutorial*>(findNode(scene, [](const engine::Node& node) {
        return dynamic_cast<const LayerTutorial*>(&node) != nullptr;
    }));
}

bool TutorialPlayHandler::update(engine::Scene& scene, float dt, const BotTouches& touches) {
    LayerTutorial* tutorial = findTutorial(scene);
    if (tutorial == nullptr || tutorial->getCurrentTutorialStep() == kTutorialStepFinished) return false;
    if (tutorial->isInTransition() || tutorial->getCurrentTutorialStep() == kTutorialStepNone) {
        // Drops the drag's state, so the next step starts with a fresh one.
        m_drag.reset();
        return true;
    }
    // The drag's own result is ignored: the frame stays taken even when it has nothing to do.
    m_drag.update(scene, dt, touches);
    return true;
}

} // namespace desktop
