// NoticeToast: the desktop's word for what a phone would show in another app (the store's rating
// page, the leaderboard, the share sheet): a short title and text in a dark box at the foot of the
// running screen, which fades out by itself after a few seconds. It takes no touches, so the screen
// beneath stays in play; a newer notice replaces one still showing.
#pragma once

#include "engine/base/Node.h"

#include <string>

class NoticeToast final : public engine::Node {
public:
    static constexpr const char* kName = "notice_toast";
    static constexpr int kZOrder = 90000; // above every popup, below the rewarded-video screen
    static constexpr float kShownSeconds = 2.5f;
    static constexpr float kFadeSeconds = 0.4f;

    // Shows the notice on the running scene; nothing happens when there is none.
    static void show(const std::string& title, const std::string& text);

    NoticeToast() = default;
    bool init(const std::string& title, const std::string& text);
};
