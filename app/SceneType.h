// The screens of the game, by the numbers callers pass to the scene factory.
#pragma once

enum class SceneType : int {
    kSceneLoading = 0,
    kSceneMainMenu = 1,
    kSceneGameplay = 2,
    kSceneStatistic = 3,
    kSceneTutorial = 4,
};
