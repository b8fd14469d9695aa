// PopupWatchVideo: "CONTINUE?", the offer made when the player is out of moves. A five-second
// countdown runs while the clock ticks; the player may watch a rewarded video to keep playing or
// decline. Exactly one of the two callables given to prepareAndShow is called, once: on-watch when
// the video was watched to the end, on-close when the offer is declined, runs out or the video was
// not completed. Watching takes the offer away at once: the video covers it. Owns its labels and buttons
// through the scene graph and the two callables.
#pragma once

#include "popups/BasePopupShowFomBtm.h"

#include <functional>

namespace engine {
class Label;
class Ref;
} // namespace engine
class ButtonScaleChild;

class PopupWatchVideo : public BasePopupShowFomBtm {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kScheduleTick = "Schedule_Label_Coutdown";
    static constexpr const char* kScheduleTimeout = "Schedule_Coutdown";
    static constexpr const char* kScheduleCheck = "Schedule_Check_Completed";
    static constexpr const char* kWatchButtonName = "btn_playon";
    static constexpr const char* kDeclineButtonName = "txt_nothanks";
    static constexpr int kCountdownSeconds = 5;
    // Game time between the watch button and asking the host how the video ended.
    static constexpr float kCheckDelay = 0.1f;

    static PopupWatchVideo* create();
    bool init() override;

    // Starts the countdown and the clock and shows the offer.
    void prepareAndShow(Callback onWatchVideoClicked, Callback onCloseClicked);

    void onWatchVideoClick(engine::Ref* sender);
    void onClosePopupClick(engine::Ref* sender);

    virtual Callback getOnWatchVideoClicked() const { return m_onWatchVideoClicked; }
    virtual void setOnWatchVideoClicked(Callback callback) { m_onWatchVideoClicked = std::move(callback); }
    virtual Callback getOnCloseClicked() const { return m_onCloseClicked; }
    virtual void setOnCloseClicked(Callback callback) { m_onCloseClicked = std::move(callback); }

    engine::Label* getCountdownLabel() const { return m_countdownLabel; }
    ButtonScaleChild* getWatchButton() const { return m_watchButton; }
    ButtonScaleChild* getDeclineButton() const { return m_declineButton; }
    // The video was asked for and the check of how it ended has not run yet.
    bool isAwaitingVideo() const { return isScheduled(kScheduleCheck); }

private:
    void tick();
    void stopClock();
    void checkVideoCompleted();

    engine::Label* m_countdownLabel = nullptr; // child; also the target of the countdown schedules
    int m_clockSoundId = -1;
    Callback m_onWatchVideoClicked;
    Callback m_onCloseClicked;
    ButtonScaleChild* m_watchButton = nullptr;   // child
    ButtonScaleChild* m_declineButton = nullptr; // child
};
