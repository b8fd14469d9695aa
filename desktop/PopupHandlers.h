// The bot's way through the game screen's popups: it answers the continue offer as set, waits while
// the rewarded video plays, closes the rate request and replays from the game-over summary, each
// through a tap on the popup's button as a player would make it.
#pragma once

#include "desktop/ContinueOfferHandler.h"

namespace desktop {

class AutoPlayer;

// Adds the popup handlers to `bot`, to be asked before the board.
void addPopupHandlers(AutoPlayer& bot, ContinueChoice choice);

} // namespace desktop
