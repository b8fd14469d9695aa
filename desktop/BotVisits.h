// BotVisits: the screens the bot of --autoplay visits of its own accord besides playing (--visit):
// the pause popup once a game. Parsed from a comma-separated list; what each visit does is in its
// handler.
#pragma once

#include <optional>
#include <string>

namespace desktop {

class AutoPlayer;

struct BotVisits {
    bool pause = false; // pause through the HUD, switch the sound off and on, resume or replay

    bool operator==(const BotVisits&) const = default;
};

// "pause", "all" (every visit) or "none", or several joined by commas; none for anything else.
std::optional<BotVisits> parseBotVisits(const std::string& text);

// Adds the handlers of the visits asked for to `bot`.
void addVisitHandlers(AutoPlayer& bot, const BotVisits& visits);

} // namespace desktop
