/*
 * Reads a comma-separated list of visit names into flags, then turns the flags into handlers on
 * the bot. One unknown name refuses the whole list. With both flags set, the tour of screens is
 * asked before the pause.
 */
#include "desktop/BotVisits.h"

#include "app/ButtonScaleChild.h"
#include "desktop/AutoPlayer.h"
#include "desktop/PauseVisitHandler.h"
#include "desktop/ScreensVisitHandler.h"
#include "desktop/TapButtonHandler.h"
#include "engine/base/Scene.h"
#include "progress/PopupOpenGift.h"

#include <memory>
#include <sstream>

namespace desktop {
namespace {

// The gift popup's OK, once the statistics screen has presented a style won.
TapTarget giftOk() {
    return {"gift OK", [](engine::Scene& scene) -> engine::Node* {
                auto* gift = dynamic_cast<PopupOpenGift*>(findNode(scene, [](const engine::Node& node) {
                    return dynamic_cast<const PopupOpenGift*>(&node) != nullptr && node.isVisibleInTree();
                }));
                return gift != nullptr ? gift->getOkButton() : nullptr;
            }};
}

} // namespace

std::optional<BotVisits> parseBotVisits(const std::string& text) {
    BotVisits visits;
    std::istringstream list(text);
    bool any = false;
    // getline yields no last empty piece, so "pause," looks like "pause" in this loop and the
    // ending comma needs its own test afterwards. A leading comma does give an empty name, which
    // is refused.
    for (std::string name; std::getline(list, name, ',');) {
        any = true;
        if (name == "pause") {
            visits.pause = true;
        } else if (name == "screens") {
            visits.screens = true;
        } else if (name == "all") {
            // Names add up and "none" clears nothing: "pause,none" still asks for the pause.
            visits = BotVisits{true, true};
        } else if (name != "none") {
            return std::nullopt;
        }
    }
    // "" and "pause," name no visit where one was meant.
    if (!any || text.back() == ',') return std::nullopt;
    return visits;
}

void addVisitHandlers(AutoPlayer& bot, const BotVisits& visits) {
    if (visits.screens) {
        // The gift's OK is added as a screen, not a visit, so it is asked ahead of the tour whose
        // popup it closes.
        bot.addScreenHandler(std::make_unique<TapButtonHandler>(giftOk(), tally::kGiftOpened));
        bot.addVisit(std::make_unique<ScreensVisitHandler>());
    }
    if (visits.pause) bot.addVisit(std::make_unique<PauseVisitHandler>());
}

} // namespace desktop
