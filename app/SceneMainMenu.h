// SceneMainMenu: the main menu's screen: the background, the menu layer and, once the popups are part
// of the game, the quit confirmation that the back key opens. The layer is its child, owned through
// the scene graph.
#pragma once

#include "engine/base/KeyCode.h"
#include "engine/base/Scene.h"

namespace engine {
class Event;
} // namespace engine

class LayerMainMenu;

class SceneMainMenu : public engine::Scene {
public:
    static SceneMainMenu* create();
    bool init() override;
    void onEnter() override;

    // Bound as the key-pressed callback: the back key acts as it goes down.
    virtual void testOnKeyReleased(engine::KeyCode keyCode, engine::Event* event);

    LayerMainMenu* getLayerMainMenu() const { return m_layerMainMenu; }

protected:
    SceneMainMenu() = default;
    friend class engine::CreateAccess;

private:
    void initBackground();

    LayerMainMenu* m_layerMainMenu = nullptr; // child of this scene
};
