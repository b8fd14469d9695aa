#pragma once
// PageNotices: what the page itself has to tell the player (a share text copied to the clipboard, a
// new version of the page ready for the next load) in the game's own notice toast, the desktop's
// (NoticeToast: off the screen's buttons). A notice that comes while the loading bar shows, while no
// scene runs or while a transition runs waits for the next screen and is shown there, since a toast
// belongs to its scene and the loading scene's would go with it. Of notices that wait together the
// newest is shown, as a toast on screen gives way to the next. It listens to the game's events for as long as
// it lives. Main thread only.

#include "app/GameEvents.h"

#include <string>
#include <vector>

namespace engine {
class Ref;
}

class PageNotices final : public GameEventListener {
public:
    PageNotices();
    ~PageNotices() override;
    PageNotices(const PageNotices&) = delete;
    PageNotices& operator=(const PageNotices&) = delete;

    // Shows the notice now where a screen can hold it, else as soon as one can.
    void show(const std::string& title, const std::string& text);

    void onSceneChanged(SceneType type) override;

    // The instance alive now, or null.
    static PageNotices* getInstance();

private:
    struct Notice {
        std::string title;
        std::string text;
    };

    bool showNow();
    void retryEachFrame();

    std::vector<Notice> m_waiting;
    bool m_loadingScreen = true;
    engine::Ref* m_timer = nullptr; // the scheduler's target while notices wait; owned
};
