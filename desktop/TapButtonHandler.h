// TapButtonHandler: a screen the bot gets past with one tap on a button, such as a popup's "no thanks"
// or "watch video" or a summary's replay, found by name or by a finder. While it shows (it and every
// parent visible), the bot waits until it stands still and input is on, then presses and lets go on
// its centre through the touch path (RestingTap). It taps once each time the button comes on screen,
// and again when it is still there a while later; the screens after it (the board) wait while the
// button shows. Each showing it got through is counted in the bot's tally under the name given.
#pragma once

#include "desktop/BotScreenHandler.h"
#include "desktop/RestingTap.h"

#include <string>

namespace desktop {

class TapButtonHandler final : public BotScreenHandler {
public:
    // `tallyName`: what a showing tapped counts as; null counts nothing.
    explicit TapButtonHandler(TapTarget button, const char* tallyName = nullptr);

    bool update(engine::Scene& scene, float dt, const BotTouches& touches) override;
    void reset() override;

    int getTaps() const { return m_taps; }

    static constexpr float kRetrySeconds = 2.0f;

private:
    RestingTap m_tap;
    const char* m_tallyName = nullptr;
    bool m_tapped = false;   // tapped during this showing
    float m_sinceTap = 0.0f; // seconds since the last tap, while the button stays
    int m_taps = 0;
};

} // namespace desktop
