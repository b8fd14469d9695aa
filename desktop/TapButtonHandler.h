// TapButtonHandler: a screen the bot gets past with one tap on a named button, such as a popup's
// "no thanks" or "watch video" or a summary's replay. While a node of that name shows (it and every
// parent visible) and input is on, the bot thinks a moment, then presses and lets go on its centre
// through the touch path. It taps once each time the button comes on screen, and again when it is
// still there a while later; the screens after it (the board) wait while the button shows.
#pragma once

#include "desktop/BotScreenHandler.h"

#include <string>

namespace desktop {

class TapButtonHandler final : public BotScreenHandler {
public:
    explicit TapButtonHandler(std::string buttonName);

    bool update(engine::Scene& scene, float dt, const BotTouches& touches) override;
    void reset() override;

    int getTaps() const { return m_taps; }

    static constexpr float kThinkSeconds = 0.25f;
    static constexpr float kRetrySeconds = 2.0f;

private:
    enum class Phase { Waiting, Pressed, Tapped };

    std::string m_buttonName;
    Phase m_phase = Phase::Waiting;
    float m_wait = kThinkSeconds;
    engine::Vec2 m_point;
    int m_taps = 0;
};

} // namespace desktop
