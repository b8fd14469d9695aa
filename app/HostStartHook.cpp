// The game's start hook: the host's glue calls it once per process before the engine starts. It makes
// the application object and, where a JVM runs the host, points the host bridge at it.
#include "app/GameApp.h"
#include "engine/base/AppStartHook.h"
#include "engine/base/ApplicationOwner.h"
#include "engine/base/SystemLog.h"
#include "host/HostCallBridge.h"
#include "host/JniHostBackend.h"

#include <jni.h>
#include <memory>
#include <utility>

namespace {

// The JNI backend of the current host, kept for the rest of the process like the application.
std::unique_ptr<JniHostBackend>& jniBackend() {
    static std::unique_ptr<JniHostBackend> backend;
    return backend;
}

void useJavaHost(JNIEnv* env) {
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK || vm == nullptr) return;
    auto backend = std::make_unique<JniHostBackend>(vm);
    HostCallBridge::setBackend(backend.get());
    jniBackend() = std::move(backend); // the bridge no longer uses the one this replaces
}

} // namespace

extern "C" ENGINE_EXPORT void engine_app_start(void* javaEnvironment) {
    engine::SystemLog::debug("main", "engine_app_start: creating the application");
    if (javaEnvironment != nullptr) useJavaHost(static_cast<JNIEnv*>(javaEnvironment));
    engine::ApplicationOwner::replace(std::make_unique<GameApp>());
}
