#include "desktop/PopupHandlers.h"

#include "desktop/AutoPlayer.h"
#include "desktop/RewardVideoScreen.h"
#include "desktop/TapButtonHandler.h"
#include "desktop/WaitWhileShownHandler.h"
#include "popups/PopupOutOfMove.h"
#include "popups/PopupRateNow.h"
#include "popups/PopupWatchVideo.h"

#include <memory>

namespace desktop {

void addPopupHandlers(AutoPlayer& bot, ContinueChoice choice) {
    bot.addScreenHandler(std::make_unique<WaitWhileShownHandler>(RewardVideoScreen::kName));
    bot.addScreenHandler(std::make_unique<TapButtonHandler>(choice == ContinueChoice::Accept
                                                                ? PopupWatchVideo::kWatchButtonName
                                                                : PopupWatchVideo::kDeclineButtonName));
    bot.addScreenHandler(std::make_unique<TapButtonHandler>(PopupRateNow::kCloseButtonName));
    bot.addScreenHandler(std::make_unique<TapButtonHandler>(PopupOutOfMove::kReplayButtonName));
}

} // namespace desktop
