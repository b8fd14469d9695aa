// The bot of --autoplay, equipped: the screens it gets through (the loading bar, the popups of the
// game screen, the tutorial) and the visits it makes of its own accord, in the order it asks them.
// The run loop and the tests build it the same way.
#pragma once

#include "desktop/BotVisits.h"
#include "desktop/ContinueOfferHandler.h"

namespace desktop {

class AutoPlayer;

void equipBot(AutoPlayer& bot, ContinueChoice choice, const BotVisits& visits);

} // namespace desktop
