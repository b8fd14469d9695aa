// NoticeToast: what the desktop host has to tell the player (a leaderboard, the store page that would
// open, a share text copied) as a toast over the game: a title and a short text on a dark rounded
// plate near the bottom of the game frame, moved up or down off the screen's buttons where it would
// cover one (ToastPlacement), fading out after about two seconds. It listens to no
// touch or key, so the game beneath plays on while it shows. One at a time: a new notice replaces
// the one on screen. The toast is a child of the running scene, which owns it; it removes itself.
#pragma once

#include "engine/base/Node.h"

#include <string>

class NoticeToast final : public engine::Node {
public:
    static constexpr const char* kName = "notice_toast";
    static constexpr int kZOrder = 90000; // above every popup, below the rewarded-video screen
    static constexpr float kFadeInSeconds = 0.15f;
    static constexpr float kShownSeconds = 2.0f;     // fully shown, after the fade in
    static constexpr float kLongShownSeconds = 5.0f; // for what the player must not miss
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kMaxTextWidth = 500.0f; // design units; longer lines wrap
    static constexpr int kMaxLines = 6;            // a longer text is cut, with an ellipsis line

    // Shows the notice over the running scene in place of the toast there, fully for `shownSeconds`;
    // null without a scene.
    static NoticeToast* show(const std::string& title, const std::string& text,
                             float shownSeconds = kShownSeconds);
    // The toast on the running scene, or null.
    static NoticeToast* current();

    NoticeToast() = default;
    bool init(const std::string& title, const std::string& text, float shownSeconds = kShownSeconds);

    const std::string& getTitle() const { return m_title; }
    const std::string& getText() const { return m_text; }

private:
    using engine::Node::init;

    std::string m_title;
    std::string m_text;
};
