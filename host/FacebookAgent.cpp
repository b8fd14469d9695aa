#include "host/FacebookAgent.h"

#include "engine/base/MainThreadTasks.h"

#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// The only state touched off the main thread.
std::mutex g_queueMutex;
std::deque<bool> g_queuedResults;
// A delivery is owed by the main thread: further reports join the queue without asking again.
bool g_deliveryPosted = false;

} // namespace

FacebookAgent* FacebookAgent::getInstance() {
    static FacebookAgent instance;
    return &instance;
}

void FacebookAgent::setOnShareFinished(ShareFinishedCallback callback) {
    m_onShareFinished = std::move(callback);
}

void FacebookAgent::postShareResult(bool shared) {
    getInstance();
    bool askMainThread = false;
    {
        const std::lock_guard lock(g_queueMutex);
        // A host that reports while the game's frames stand still (or reports far more often than
        // it shares) cannot grow the queue without end: the newest results are the ones that count.
        if (g_queuedResults.size() >= kMaxQueuedResults) g_queuedResults.pop_front();
        g_queuedResults.push_back(shared);
        askMainThread = !std::exchange(g_deliveryPosted, true);
    }
    if (askMainThread) engine::main_thread::post([] { drainShareResults(); });
}

std::size_t FacebookAgent::drainShareResults() {
    std::vector<bool> results;
    {
        const std::lock_guard lock(g_queueMutex);
        results.assign(g_queuedResults.begin(), g_queuedResults.end());
        g_queuedResults.clear();
        g_deliveryPosted = false;
    }
    FacebookAgent* agent = getInstance();
    for (const bool shared : results) {
        if (!agent->m_onShareFinished) continue;
        // Released before the call, so that the callback may set the next one.
        ShareFinishedCallback callback = std::exchange(agent->m_onShareFinished, nullptr);
        callback(shared);
    }
    return results.size();
}

std::size_t FacebookAgent::queuedShareResults() {
    const std::lock_guard lock(g_queueMutex);
    return g_queuedResults.size();
}

// The host activity calls this with the outcome of its share dialog, on a thread of its choice. A
// build without a JVM (the web page) has no host activity and no such entry.
#ifdef QBP_SHARE_RESULT_ENTRY
#include <jni.h>

extern "C" JNIEXPORT void JNICALL QBP_SHARE_RESULT_ENTRY(JNIEnv* env, jobject caller, jboolean shared);

extern "C" JNIEXPORT void JNICALL QBP_SHARE_RESULT_ENTRY(JNIEnv* /*env*/, jobject /*caller*/,
                                                         jboolean shared) {
    FacebookAgent::postShareResult(shared != JNI_FALSE);
}
#endif
