#pragma once
// SceneStatistic: the statistics screen: the game's background and one LayerStatistic, both its
// children. The back key leaves for the main menu with the click sound. `now` is the moment the
// screen is built for (today's score, the day's challenge); the default is the statistics' clock.

#include "engine/base/KeyCode.h"
#include "engine/base/Scene.h"

#include <ctime>

namespace engine {
class Event;
}
class LayerStatistic;

class SceneStatistic : public engine::Scene {
public:
    static SceneStatistic* create();
    static SceneStatistic* create(std::time_t now);

    void onEnter() override;
    /// The back-key handler (bound to the key-pressed callback).
    void testOnKeyReleased(engine::KeyCode keyCode, engine::Event* event);

    LayerStatistic* getStatisticLayer() const { return m_layer; }

protected:
    SceneStatistic() = default;
    friend class engine::CreateAccess;
    bool init(std::time_t now);

private:
    LayerStatistic* m_layer = nullptr; // child of this scene
};
