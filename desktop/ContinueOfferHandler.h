// ContinueOfferHandler: the bot's answer to the continue offer ("CONTINUE?"). Each time the offer comes
// on screen the bot decides, by its setting, whether to watch the video or to say "no thanks", and
// taps that button as a player would (TapButtonHandler). Counts each answer in the bot's tally.
#pragma once

#include "desktop/BotScreenHandler.h"
#include "desktop/TapButtonHandler.h"

namespace desktop {

enum class ContinueChoice {
    Decline,   // "No thanks" on every offer
    Accept,    // watch the video on every offer
    Alternate, // watch on the first offer, decline the next, and so on
};

class ContinueOfferHandler final : public BotScreenHandler {
public:
    explicit ContinueOfferHandler(ContinueChoice choice);

    bool update(engine::Scene& scene, float dt, const BotTouches& touches) override;
    void reset() override;

    // Whether the bot set to `choice` watches the video on its offer number `offer` (0 the first).
    static bool accepts(ContinueChoice choice, int offer);

    int getOffersSeen() const { return m_offers; }

private:
    ContinueChoice m_choice;
    TapButtonHandler m_watch;
    TapButtonHandler m_decline;
    bool m_showing = false; // the offer was on screen at the last frame asked
    bool m_accept = false;  // the answer to the offer on screen
    bool m_answered = false;
    int m_offers = 0;
};

} // namespace desktop
