// StorageNoticeHook: says on the desktop what the saved data has to tell the player (a damaged file
// set aside, a save that failed; storage/StorageNotices): a line for the terminal at once, and a
// toast over the game once a screen after the loading bar is up and no transition runs, since a toast
// belongs to its scene and the loading scene's would go with it a moment later. Notices that come
// together share one toast. It listens for as long as it lives; one at a time.
#pragma once

#include "app/GameEvents.h"
#include "storage/StorageNotices.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Ref;
}

namespace desktop {

class StorageNoticeHook final : public GameEventListener {
public:
    using Line = std::function<void(const storage::StorageNotice& notice)>;
    static constexpr const char* kSeveralTitle = "Saved data";

    // `line` (may be empty) hears each notice as it comes.
    explicit StorageNoticeHook(Line line);
    ~StorageNoticeHook() override;
    StorageNoticeHook(const StorageNoticeHook&) = delete;
    StorageNoticeHook& operator=(const StorageNoticeHook&) = delete;

    void onSceneChanged(SceneType type) override;
    // Notices not shown yet.
    const std::vector<storage::StorageNotice>& getWaiting() const { return m_waiting; }

private:
    void heard(const storage::StorageNotice& notice);
    void showWhenPossible();
    bool showNow();

    Line m_line;
    std::vector<storage::StorageNotice> m_waiting;
    bool m_loadingScreen = true;
    engine::Ref* m_timer = nullptr; // the scheduler's target while notices wait; owned
};

} // namespace desktop
