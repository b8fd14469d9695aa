// LoadingScreenHandler: the bot waits out the loading bar. While the loading scene shows (or fades
// away into the first screen) it takes the frame and does nothing, so no other handler acts on a
// screen that is not there yet. Owns nothing of the game.
#pragma once

#include "desktop/BotScreenHandler.h"

namespace desktop {

class LoadingScreenHandler final : public BotScreenHandler {
public:
    bool update(engine::Scene& scene, float dt, const BotTouches& touches) override;

    // Whether `scene` is the loading scene or the fade out of it.
    static bool isLoading(engine::Scene& scene);
};

} // namespace desktop
