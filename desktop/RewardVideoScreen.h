// RewardVideoScreen: what the desktop shows instead of a rewarded-video advertisement. A full-window
// screen of its own over the game says that a video would play here, runs for the video's length
// with a bar and the seconds left, and offers a skip button. At its end the full bar says the reward
// is earned for a moment before the screen closes. While it is up the game beneath stands
// still, as a phone game does under an advertisement: its actions, schedules, touches and keys are
// paused and its sounds are paused. When it closes it tells the video how it ended (watched to the
// end, or skipped or closed early) and the game runs on. The screen is a child of the running scene;
// it keeps the nodes it paused alive until it has resumed them, and borrows the video, which the
// desktop host owns for the whole session.
#pragma once

#include "desktop/host/RewardedVideo.h"
#include "engine/base/Layer.h"
#include "engine/base/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class LayerColor;
class Ref;
} // namespace engine
class ButtonScaleChild;

class RewardVideoScreen final : public engine::Layer {
public:
    static constexpr const char* kName = "reward_video_screen";
    static constexpr int kZOrder = 100000;
    static constexpr const char* kScheduleKey = "reward_video_play";

    // Says what the player should know: the host's notices (title, text).
    using Notice = std::function<void(const std::string& title, const std::string& text)>;
    // What a video closed before its end tells the player (title "Rewarded video").
    static constexpr const char* kNoRewardText = "The video was not watched to the end: no extra moves.";
    // What the full bar says once the video has played to its end, and for how long.
    static constexpr const char* kEarnedText = "Reward earned";
    static constexpr double kEarnedSeconds = 0.5;

    // Shows `video` over the running scene; without one the video ends at once as its mode says.
    // A video that ends early is said through `notice`.
    static void present(RewardedVideo& video, Notice notice = {});

    RewardVideoScreen() = default;
    bool init(RewardedVideo* video, Notice notice);
    void onExit() override;

    // Ends the video early (no reward), or after its end at once.
    void onSkipClick(engine::Ref* sender);

    ButtonScaleChild* getSkipButton() const { return m_skipButton; }
    double getElapsed() const { return m_elapsed; }
    // How full the bar is (0 to 1) and what the line under it says.
    float getBarFill() const;
    std::string getCountText() const;

private:
    void buildContent();
    void advance(float dt);
    void close(bool watchedToEnd);
    // Stops (restarts) everything of `scene` but this screen.
    void holdGame(engine::Node* scene);
    void releaseGame();

    RewardedVideo* m_video = nullptr; // borrowed from the desktop host
    Notice m_notice;
    double m_elapsed = 0.0;
    bool m_closed = false;
    bool m_earned = false;                    // played to its end
    engine::LayerColor* m_barFill = nullptr;  // descendant
    engine::Label* m_secondsLabel = nullptr;  // descendant
    ButtonScaleChild* m_skipButton = nullptr; // descendant
    engine::RefPtr<engine::Node> m_heldScene;
    std::vector<engine::RefPtr<engine::Node>> m_heldNodes;
};
