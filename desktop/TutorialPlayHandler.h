// TutorialPlayHandler: the bot plays the tutorial's two scripted moves. While a scripted move waits
// it drags the one block that may move into the board's gap, through the touch path as a player
// would (the board play's own drag, whose rules allow only that move); while the tutorial fades from
// one step to the next it waits. Once the classic game runs it leaves the board to the board play.
// Owns nothing of the game.
#pragma once

#include "desktop/BoardPlayHandler.h"
#include "desktop/BotScreenHandler.h"

class LayerTutorial;

namespace desktop {

class TutorialPlayHandler final : public BotScreenHandler {
public:
    bool update(engine::Scene& scene, float dt, const BotTouches& touches) override;
    void reset() override { m_drag.reset(); }

    // Scripted moves dropped so far.
    int getMovesMade() const { return m_drag.getMovesMade(); }

    // The tutorial layer of the running scene, if it shows one.
    static LayerTutorial* findTutorial(engine::Scene& scene);

private:
    BoardPlayHandler m_drag;
};

} // namespace desktop
