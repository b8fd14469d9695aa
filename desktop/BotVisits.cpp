#include "desktop/BotVisits.h"

#include "desktop/AutoPlayer.h"
#include "desktop/PauseVisitHandler.h"

#include <memory>
#include <sstream>

namespace desktop {

std::optional<BotVisits> parseBotVisits(const std::string& text) {
    BotVisits visits;
    std::istringstream list(text);
    bool any = false;
    for (std::string name; std::getline(list, name, ',');) {
        any = true;
        if (name == "pause") {
            visits.pause = true;
        } else if (name == "all") {
            visits.pause = true;
        } else if (name != "none") {
            return std::nullopt;
        }
    }
    // "" and "pause," name no visit where one was meant.
    if (!any || text.back() == ',') return std::nullopt;
    return visits;
}

void addVisitHandlers(AutoPlayer& bot, const BotVisits& visits) {
    if (visits.pause) bot.addVisit(std::make_unique<PauseVisitHandler>());
}

} // namespace desktop
