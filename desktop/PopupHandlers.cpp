/*
 * Registers one handler per popup with the bot, which takes ownership of each. The handlers share
 * no state here, and `choice` affects the continue offer alone.
 */
#include "desktop/PopupHandlers.h"

#include "desktop/AutoPlayer.h"
#include "desktop/RewardVideoScreen.h"
#include "desktop/TapButtonHandler.h"
#include "desktop/WaitWhileShownHandler.h"
#include "popups/PopupOutOfMove.h"
#include "popups/PopupRateNow.h"

#include <memory>

namespace desktop {

void addPopupHandlers(AutoPlayer& bot, ContinueChoice choice) {
    // Found by the node name that present() gives the screen when adding it to the scene.
    bot.addScreenHandler(
        std::make_unique<WaitWhileShownHandler>(RewardVideoScreen::kName, tally::kRewardVideo));
    bot.addScreenHandler(std::make_unique<ContinueOfferHandler>(choice));
    bot.addScreenHandler(
        std::make_unique<TapButtonHandler>(PopupRateNow::kCloseButtonName, tally::kRateClosed));
    bot.addScreenHandler(
        std::make_unique<TapButtonHandler>(PopupOutOfMove::kReplayButtonName, tally::kSummaryReplay));
}

} // namespace desktop
