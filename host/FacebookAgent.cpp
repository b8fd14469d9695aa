#include "host/FacebookAgent.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

// The only state touched off the main thread.
std::mutex g_queueMutex;
std::vector<bool> g_queuedResults;

} // namespace

FacebookAgent* FacebookAgent::getInstance() {
    static FacebookAgent instance;
    return &instance;
}

void FacebookAgent::setOnShareFinished(ShareFinishedCallback callback) {
    m_onShareFinished = std::move(callback);
}

void FacebookAgent::postShareResult(bool shared) {
    const std::lock_guard lock(g_queueMutex);
    g_queuedResults.push_back(shared);
}

std::size_t FacebookAgent::drainShareResults() {
    std::vector<bool> results;
    {
        const std::lock_guard lock(g_queueMutex);
        results.swap(g_queuedResults);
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
