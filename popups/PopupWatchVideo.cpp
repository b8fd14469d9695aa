/*
 * Offers to continue the game for a reward video, with a countdown that declines by itself when
 * time runs out. prepareAndShow starts a looping clock sound and two timers on the countdown
 * label; both answers stop the sound and the timers. Declining hides the popup and calls the close
 * callback at once. Accepting starts the video, and one later check decides which of the two
 * callbacks runs.
 */
#include "popups/PopupWatchVideo.h"

#include "app/ButtonScaleChild.h"
#include "app/LabelFit.h"
#include "app/SoundManager.h"
#include "app/Util.h"
#include "core/NumberText.h"
#include "engine/render/Label.h"
#include "host/GAManager.h"
#include "host/NativeUtils.h"
#include "popups/PopupFonts.h"

#include <algorithm>
#include <cstdint>
#include <string>

PopupWatchVideo* PopupWatchVideo::create() {
    return engine::createAndInit<PopupWatchVideo>();
}

bool PopupWatchVideo::init() {
    if (!BasePopupShowFomBtm::init()) return false;
    const engine::Size& size = visibleSize();
    // Everything else is placed from this point. On a screen 1280 high the countdown is at 740,
    // the title at 920, the watch button at 460 and the decline button at 330.
    const engine::Vec2 countdownAt{size.width / 2, size.height / 2 + 100};

    m_countdownLabel = Util::createLabel(countdownAt, kPopupFont, "5", 34);
    if (m_countdownLabel != nullptr) {
        m_countdownLabel->setName("countdown");
        addChild(m_countdownLabel);
    }
    if (engine::Label* title =
            Util::createLabel(countdownAt + engine::Vec2{0, 180}, kPopupFont, "CONTINUE?", 14)) {
        fitLabelWithin(title, {size.width - 2 * kPopupTextMargin, title->getContentSize().height});
        addChild(title);
    }
    const engine::Vec2 watchAt = countdownAt - engine::Vec2{0, 280};
    m_watchButton = Util::createButton("btn_playon", "btn_playon_click", "", watchAt, 1.0f,
                                       [this](engine::Ref* sender) { onWatchVideoClick(sender); });
    if (m_watchButton != nullptr) {
        m_watchButton->setName(kWatchButtonName);
        addChild(m_watchButton);
    }
    m_declineButton = Util::createButton("txt_nothanks", "", "", watchAt - engine::Vec2{0, 130}, 1.0f,
                                         [this](engine::Ref* sender) { onClosePopupClick(sender); });
    if (m_declineButton != nullptr) {
        m_declineButton->setName(kDeclineButtonName);
        addChild(m_declineButton);
    }
    return true;
}

void PopupWatchVideo::prepareAndShow(Callback onWatchVideoClicked, Callback onCloseClicked) {
    // The sound loops, so its id must be kept: stopClock needs it to end the ticking.
    m_clockSoundId = SoundManager::getInstance()->playSoundEffect("sound/clock_ticking.mp3", true, 1.0f);
    m_onCloseClicked = std::move(onCloseClicked);
    m_onWatchVideoClicked = std::move(onWatchVideoClicked);
    if (m_countdownLabel != nullptr) {
        m_countdownLabel->setString(std::to_string(kCountdownSeconds));
        // Both timers belong to the label, so a single unscheduleAllCallbacks on it cancels them
        // together. Without a label there is no countdown and no timeout, and the offer waits for
        // a press.
        m_countdownLabel->schedule([this](float) { tick(); }, 1.0f, kCountdownSeconds, 0.0f, kScheduleTick);
        // Running out of time takes the same path as the decline button; the null sender is fine
        // because the handler ignores it.
        m_countdownLabel->schedule([this](float) { onClosePopupClick(nullptr); },
                                   static_cast<float>(kCountdownSeconds), kScheduleTimeout);
    }
    show();
}

// The label's text is the counter itself, so it must hold nothing but the number. "3" becomes "2",
// and "0" stays "0" because -1 is raised to 0.
void PopupWatchVideo::tick() {
    if (m_countdownLabel == nullptr) return;
    // Whatever order the last tick and the timeout come in, the count stops at 0.
    const long left = std::max<std::int64_t>(0, core::readInteger(m_countdownLabel->getString()) - 1);
    m_countdownLabel->setString(std::to_string(left));
}

void PopupWatchVideo::stopClock() {
    SoundManager::getInstance()->stopSound(m_clockSoundId);
}

void PopupWatchVideo::onClosePopupClick(engine::Ref*) {
    stopClock();
    GAManager::getInstance()->trackingUx("KeepPlaying_Btn_Close");
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
    // Stops a pending timeout from declining a second time after a press, which would run the
    // close callback twice.
    if (m_countdownLabel != nullptr) m_countdownLabel->unscheduleAllCallbacks();
    hide();
    if (m_onCloseClicked) m_onCloseClicked();
}

void PopupWatchVideo::onWatchVideoClick(engine::Ref*) {
    GAManager::getInstance()->trackingUx("KeepPlaying_Btn_WatchVideo");
    SoundManager::getInstance()->playSoundEffectBtnClick(false, 1.0f);
    stopClock();
    NativeUtils::showRewardVideoAds();
    // The timeout must not decline the offer once the video has been asked for.
    if (m_countdownLabel != nullptr) m_countdownLabel->unscheduleAllCallbacks();
    // The video covers the screen now, and the game stands still under it (a paused scene, or the
    // app in the background): a hide animation would only play once the video has closed, and show
    // the offer again. The offer goes at once instead.
    reset();
    // Runs once, after kCheckDelay, and is scheduled on the popup rather than on the label whose
    // timers were just cancelled.
    schedule([this](float) { checkVideoCompleted(); }, kCheckDelay, 0, kCheckDelay, kScheduleCheck);
}

// There is no second look: a video not reported as completed at this moment counts as declined. An
// empty callback is skipped.
void PopupWatchVideo::checkVideoCompleted() {
    if (NativeUtils::isRewardVideoAdsCompleted()) {
        if (m_onWatchVideoClicked) m_onWatchVideoClicked();
    } else if (m_onCloseClicked) {
        m_onCloseClicked();
    }
    unscheduleAllCallbacks();
}
