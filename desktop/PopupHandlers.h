// The bot's way through the game screen's popups: it declines or accepts the continue offer as set,
// waits while the rewarded video plays, closes the rate request and replays from the game-over
// summary, each through a tap on the popup's button as a player would make it.
#pragma once

namespace desktop {

class AutoPlayer;

enum class ContinueChoice {
    Decline, // "No thanks" on the continue offer
    Accept,  // watch the video
};

// Adds the popup handlers to `bot`, to be asked before the board.
void addPopupHandlers(AutoPlayer& bot, ContinueChoice choice);

} // namespace desktop
