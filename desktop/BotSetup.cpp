/*
 * Registers the bot's handlers in the order they are asked; as the first to take a frame ends it,
 * moving a call changes which screen wins.
 */
#include "desktop/BotSetup.h"

#include "desktop/AutoPlayer.h"
#include "desktop/LoadingScreenHandler.h"
#include "desktop/PopupHandlers.h"
#include "desktop/TutorialPlayHandler.h"

#include <memory>

namespace desktop {

void equipBot(AutoPlayer& bot, ContinueChoice choice, const BotVisits& visits) {
    bot.addScreenHandler(std::make_unique<LoadingScreenHandler>());
    addPopupHandlers(bot, choice);
    bot.addScreenHandler(std::make_unique<TutorialPlayHandler>());
    addVisitHandlers(bot, visits);
}

} // namespace desktop
