// BotVisits: the screens the bot of --autoplay visits of its own accord besides playing (--visit):
// the pause popup once a game, and between games the main menu, the statistics screen and the
// settings. Parsed from a comma-separated list; what each visit does is in its handler.
#pragma once

#include <optional>
#include <string>

namespace desktop {

class AutoPlayer;

struct BotVisits {
    bool pause = false;   // pause through the HUD, switch the sound off and on, resume or replay
    bool screens = false; // between games: the menu, statistics, settings, block styles, tutorial

    bool operator==(const BotVisits&) const = default;
};

// "pause", "screens", "all" (every visit) or "none", or several joined by commas; none for anything
// else.
std::optional<BotVisits> parseBotVisits(const std::string& text);

// Adds the handlers of the visits asked for to `bot` (and of the screens they lead to).
void addVisitHandlers(AutoPlayer& bot, const BotVisits& visits);

} // namespace desktop
