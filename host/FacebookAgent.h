#pragma once
// FacebookAgent: holds the game's pending share-finished callback and delivers the share results the
// host reports. The host may report from any of its threads; each result waits in a short queue and
// the engine's main thread delivers it at the start of its next frame, so the callback always runs
// on the main thread, on every host (the JNI activity, the desktop host, the web page).
// A process-wide singleton, created on first use and never destroyed; it owns the callback.
// The host activity's native method "nativeFBShareDialog(boolean)" is exported by FacebookAgent.cpp
// under the JNI name of the activity class set at build time (HostSettings::shareResultEntryName()).

#include <cstddef>
#include <functional>

class FacebookAgent final {
public:
    using ShareFinishedCallback = std::function<void(bool shared)>;

    // Results kept while no frame has delivered them; a report beyond that drops the oldest.
    static constexpr std::size_t kMaxQueuedResults = 8;

    static FacebookAgent* getInstance();

    // The callback that receives the next share result; it is called once and then released.
    void setOnShareFinished(ShareFinishedCallback callback);
    const ShareFinishedCallback& getOnShareFinished() const { return m_onShareFinished; }

    // Any thread: queues one share result and asks the main thread to deliver it.
    static void postShareResult(bool shared);
    // Main thread: hands each queued result, oldest first, to the pending callback (a result with
    // no callback pending is dropped). The engine's frame calls it after a post; returns how many
    // results were taken from the queue.
    static std::size_t drainShareResults();
    // Results waiting for the main thread.
    static std::size_t queuedShareResults();

private:
    FacebookAgent() = default;

    ShareFinishedCallback m_onShareFinished;
};
