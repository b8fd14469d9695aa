// SceneLoading: the first screen of every launch. It carries an earlier version's best score over
// once (the legacy import), shows the title and a one-second progress bar, and then fades to the
// tutorial while it has not been finished, otherwise straight into the classic game. Its pictures
// are its children, owned through the scene graph; it keeps no state of its own.
#pragma once

#include "engine/base/Scene.h"

class SceneLoading : public engine::Scene {
public:
    // How long the bar takes to fill, and the fade to the next screen.
    static constexpr float kLoadingSeconds = 1.0f;
    static constexpr float kFadeSeconds = 0.5f;
    // Node names the tests and the bot find the bar by.
    static constexpr const char* kBarName = "loading_bar";

    static SceneLoading* create();
    bool init() override;
    void onEnter() override;

private:
    // Where the player goes once the bar is full.
    static void goToFirstScreen();
};
