// SceneTutorial: the gameplay scene with the tutorial layer in place of the classic game layer. The
// score HUD is there but hidden until the two scripted moves are done; then it fades in and the
// scene is an ordinary gameplay scene. Before that the back key is ignored (on a first launch and on
// a replay from the settings alike) and the praise of a scripted move leaves the score alone. The
// layer is its child (and its game layer), owned through the scene graph.
#pragma once

#include "gameplay/SceneGameplay.h"
#include "gameplay/TutorialStep.h"

class LayerTutorial;

class SceneTutorial : public SceneGameplay {
public:
    SceneTutorial();
    static SceneTutorial* create();
    bool init() override;
    void onEnter() override;

    void initGameplay() override;
    void onIncreaseScoreV2(int lineScore, int placeScore, const engine::Vec2& where) override;
    void testOnKeyReleased(engine::KeyCode keyCode, engine::Event* event) override;
    // The HUD of the classic game that follows the tutorial: music on, scores set, a fade in.
    void showLayerGameplayUIWithAnimation();

    LayerTutorial* getTutorialLayer() const { return m_layerTutorial; }
    // The step the tutorial is in; finished when there is no tutorial layer.
    TutorialStep getCurrentTutorialStep() const;

protected:
    SceneType getSceneType() const override { return SceneType::kSceneTutorial; }

private:
    LayerTutorial* m_layerTutorial = nullptr; // child of this scene, also m_layerGameplay
};
