// SceneMainMenu: the main menu's screen: the background, the menu layer and the quit confirmation
// that the back key opens, over the menu's own popups when one shows. The layer and the popup are
// its children, owned through the scene graph.
#pragma once

#include "engine/base/KeyCode.h"
#include "engine/base/Scene.h"

namespace engine {
class Event;
} // namespace engine

class LayerMainMenu;
class PopupConfirmQuit;

class SceneMainMenu : public engine::Scene {
public:
    static SceneMainMenu* create();
    bool init() override;
    void onEnter() override;

    // Bound as the key-pressed callback: the back key acts as it goes down.
    virtual void testOnKeyReleased(engine::KeyCode keyCode, engine::Event* event);

    LayerMainMenu* getLayerMainMenu() const { return m_layerMainMenu; }
    PopupConfirmQuit* getPopupConfirmQuit() const { return m_popupConfirmQuit; }

    static constexpr int kPopupZOrder = 10;

protected:
    SceneMainMenu() = default;
    friend class engine::CreateAccess;

private:
    void initBackground();

    LayerMainMenu* m_layerMainMenu = nullptr; // children of this scene
    PopupConfirmQuit* m_popupConfirmQuit = nullptr;
};
