#include "host/JniHostBackend.h"

#include "host/HostSignature.h"
#include "host/Utf16Text.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Clears whatever a failed lookup or a throwing method left pending; true if there was something.
bool clearException(JNIEnv* env) {
    if (env->ExceptionCheck() == JNI_FALSE) return false;
    env->ExceptionClear();
    return true;
}

// Converts one argument of the parameter type (already checked against the signature); false when a
// text cannot be made into a Java string.
bool toJValue(JNIEnv* env, char type, const HostArg& arg, jvalue& out) {
    switch (type) {
    case 'I':
        out.i = std::get<std::int32_t>(arg);
        return true;
    case 'Z':
        out.z = std::get<std::int32_t>(arg) != 0 ? JNI_TRUE : JNI_FALSE;
        return true;
    case 'J':
        out.j = std::get<std::int64_t>(arg);
        return true;
    case 'D':
        out.d = std::get<double>(arg);
        return true;
    default: {
        const std::u16string text = utf8ToUtf16(std::get<std::string>(arg));
        out.l = env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
        return !clearException(env) && out.l != nullptr;
    }
    }
}

// Detaches, when its thread ends, a thread that the backend attached to the VM: a thread that ends
// attached keeps its Java thread object alive and holds up the VM's shutdown.
class AttachedThread final {
public:
    void attachedTo(JavaVM* vm) { m_vm = vm; }
    ~AttachedThread() {
        if (m_vm != nullptr) m_vm->DetachCurrentThread();
    }

private:
    JavaVM* m_vm = nullptr;
};

thread_local AttachedThread t_attachedThread;

} // namespace

JniHostBackend::JniHostBackend(JavaVM* vm, jobject classLoader) : m_vm(vm) {
    JNIEnv* e = env();
    if (e == nullptr || classLoader == nullptr) return;
    jclass loaderClass = e->FindClass("java/lang/ClassLoader");
    if (loaderClass != nullptr) {
        m_loadClass = e->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        e->DeleteLocalRef(loaderClass);
    }
    clearException(e);
    if (m_loadClass != nullptr) m_classLoader = e->NewGlobalRef(classLoader);
}

JniHostBackend::~JniHostBackend() {
    JNIEnv* e = env();
    if (e == nullptr) return;
    for (auto& entry : m_classes)
        e->DeleteGlobalRef(entry.second);
    if (m_classLoader != nullptr) e->DeleteGlobalRef(m_classLoader);
}

JNIEnv* JniHostBackend::env() const {
    if (m_vm == nullptr) return nullptr;
    void* found = nullptr;
    const jint status = m_vm->GetEnv(&found, JNI_VERSION_1_6);
    if (status == JNI_OK) return static_cast<JNIEnv*>(found);
    if (status != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
    if (m_vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) return nullptr;
    t_attachedThread.attachedTo(m_vm);
    return attached;
}

jclass JniHostBackend::findClass(JNIEnv* env, std::string_view cls) {
    const std::string key(cls);
    if (const auto found = m_classes.find(key); found != m_classes.end()) return found->second;

    jclass local = nullptr;
    if (m_classLoader != nullptr) {
        // A class loader takes binary names: "a.b.C" rather than "a/b/C".
        std::string binaryName = key;
        std::replace(binaryName.begin(), binaryName.end(), '/', '.');
        jstring name = env->NewStringUTF(binaryName.c_str());
        if (name != nullptr) {
            local = static_cast<jclass>(env->CallObjectMethod(m_classLoader, m_loadClass, name));
            env->DeleteLocalRef(name);
        }
    } else {
        local = env->FindClass(key.c_str());
    }
    if (clearException(env) || local == nullptr) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (global == nullptr) return nullptr;
    m_classes.emplace(key, global);
    return global;
}

HostCallResult JniHostBackend::call(std::string_view cls, std::string_view method, std::string_view signature,
                                    std::span<const HostArg> args) {
    const std::optional<HostSignature> parsed = parseHostSignature(signature);
    if (!parsed || !argsMatchSignature(*parsed, args)) return {};
    JNIEnv* e = env();
    if (e == nullptr) return {};
    // The engine's main loop never returns to Java, so every local reference made here is released
    // with this frame rather than piling up.
    if (e->PushLocalFrame(static_cast<jint>(args.size()) + 4) != JNI_OK) {
        clearException(e);
        return {};
    }
    HostCallResult result;
    jclass target = findClass(e, cls);
    jmethodID id = nullptr;
    if (target != nullptr) {
        id = e->GetStaticMethodID(target, std::string(method).c_str(), std::string(signature).c_str());
        if (clearException(e)) id = nullptr;
    }
    std::vector<jvalue> values(args.size());
    bool ready = id != nullptr;
    for (std::size_t i = 0; ready && i < args.size(); ++i)
        ready = toJValue(e, parsed->parameters[i], args[i], values[i]);
    if (ready) {
        if (parsed->returnType == 'Z') {
            const jboolean answer = e->CallStaticBooleanMethodA(target, id, values.data());
            result.value = answer != JNI_FALSE;
        } else {
            e->CallStaticVoidMethodA(target, id, values.data());
        }
        // A method that threw did not finish; its answer, if any, is not one.
        result.called = !clearException(e);
        if (!result.called) result.value = false;
    }
    e->PopLocalFrame(nullptr);
    return result;
}
