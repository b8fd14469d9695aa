#pragma once
// The catalogue of every analytics event the game sends: categories, actions and screen names.
// Screens pass these to GAManager instead of spelling the texts again; the analytics back end keys
// its reports on them, so a text here never changes.

#include <array>
#include <string_view>

namespace GACategory {
inline constexpr std::string_view UX = "UX";                     // button presses and toggles, value 1.0
inline constexpr std::string_view GO_Below_500 = "GO_Below_500"; // score events of games up to 500 points
inline constexpr std::string_view GO_500_1000 = "GO_500_1000";   // score events of games above 500 points
inline constexpr std::string_view Played_Times = "Played_Times"; // every tenth play, value = the count
} // namespace GACategory

// Actions, named as they are sent.
namespace GAAction {
inline constexpr std::string_view MenuScene_Btn_Classic = "MenuScene_Btn_Classic";
inline constexpr std::string_view MenuScene_Btn_Rate = "MenuScene_Btn_Rate";
inline constexpr std::string_view MenuScene_Btn_Share = "MenuScene_Btn_Share";
inline constexpr std::string_view MenuScene_Btn_Setting = "MenuScene_Btn_Setting";
inline constexpr std::string_view QuitPopup_Btn_No = "QuitPopup_Btn_No";
inline constexpr std::string_view QuitPopup_Btn_Yes = "QuitPopup_Btn_Yes";
inline constexpr std::string_view GameScene_Btn_Pause = "GameScene_Btn_Pause";
inline constexpr std::string_view OOM_Btn_Replay = "OOM_Btn_Replay";
inline constexpr std::string_view OOM_Btn_Rate = "OOM_Btn_Rate";
inline constexpr std::string_view OOM_Btn_Leaderboard = "OOM_Btn_Leaderboard";
inline constexpr std::string_view OOM_Btn_Share = "OOM_Btn_Share";
inline constexpr std::string_view Rate_Btn_Close = "Rate_Btn_Close";
inline constexpr std::string_view Rate_Btn_Rate = "Rate_Btn_Rate";
inline constexpr std::string_view KeepPlaying_Btn_Close = "KeepPlaying_Btn_Close";
inline constexpr std::string_view KeepPlaying_Btn_WatchVideo = "KeepPlaying_Btn_WatchVideo";
inline constexpr std::string_view Pause_Btn_Resume = "Pause_Btn_Resume";
inline constexpr std::string_view Pause_Btn_Replay = "Pause_Btn_Replay";
inline constexpr std::string_view Pause_Toggle_Sound = "Pause_Toggle_Sound";
inline constexpr std::string_view Pause_Toggle_Music = "Pause_Toggle_Music";
inline constexpr std::string_view Pause_Toggle_Notification = "Pause_Toggle_Notification";
inline constexpr std::string_view PopupPause_Btn_Share = "PopupPause_Btn_Share";
inline constexpr std::string_view Setting_Toggle_Sound = "Setting_Toggle_Sound";
// The promotion banner's tap; sent only where a screen shows that banner.
inline constexpr std::string_view Promote_ClickInhouseBanner = "Promote_ClickInhouseBanner";
// The play-count event has no action text.
inline constexpr std::string_view PlayedTimes = "";

// Every action the game's screens send under the "UX" category.
inline constexpr std::array<std::string_view, 22> kUxActions = {
    MenuScene_Btn_Classic,
    MenuScene_Btn_Rate,
    MenuScene_Btn_Share,
    MenuScene_Btn_Setting,
    QuitPopup_Btn_No,
    QuitPopup_Btn_Yes,
    GameScene_Btn_Pause,
    OOM_Btn_Replay,
    OOM_Btn_Rate,
    OOM_Btn_Leaderboard,
    OOM_Btn_Share,
    Rate_Btn_Close,
    Rate_Btn_Rate,
    KeepPlaying_Btn_Close,
    KeepPlaying_Btn_WatchVideo,
    Pause_Btn_Resume,
    Pause_Btn_Replay,
    Pause_Toggle_Sound,
    Pause_Toggle_Music,
    Pause_Toggle_Notification,
    PopupPause_Btn_Share,
    Setting_Toggle_Sound,
};

// The actions that are followed by a score event (the game-over and rate popups).
inline constexpr std::array<std::string_view, 5> kScoreEventActions = {
    OOM_Btn_Replay, OOM_Btn_Leaderboard, OOM_Btn_Share, Rate_Btn_Close, Rate_Btn_Rate,
};
} // namespace GAAction

// Names the screens pass to GAManager::trackingScreen.
namespace GAScreen {
inline constexpr std::string_view MainScreen = "Main Screen";
inline constexpr std::string_view PlayScreen = "Play Screen";
} // namespace GAScreen
