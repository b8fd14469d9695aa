#pragma once
// FacebookAgent: holds the game's pending share-finished callback and delivers the share results the
// host reports. The host may report from any of its threads; results wait in a queue until the game
// drains it on the main thread, once a frame, so the callback always runs on the main thread.
// A process-wide singleton, created on first use and never destroyed; it owns the callback.
// The host activity's native method "nativeFBShareDialog(boolean)" is exported by FacebookAgent.cpp
// under the JNI name of the activity class set at build time (HostSettings::shareResultEntryName()).

#include <cstddef>
#include <functional>

class FacebookAgent final {
public:
    using ShareFinishedCallback = std::function<void(bool shared)>;

    static FacebookAgent* getInstance();

    // The callback that receives the next share result; it is called once and then released.
    void setOnShareFinished(ShareFinishedCallback callback);
    const ShareFinishedCallback& getOnShareFinished() const { return m_onShareFinished; }

    // Any thread: queues one share result for the main thread.
    static void postShareResult(bool shared);
    // Main thread, once a frame: hands each queued result, oldest first, to the pending callback (a
    // result with no callback pending is dropped). Returns how many results were taken from the queue.
    static std::size_t drainShareResults();

private:
    FacebookAgent() = default;

    ShareFinishedCallback m_onShareFinished;
};
