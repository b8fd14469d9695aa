#pragma once
// JniHostBackend: answers host calls by calling static Java methods through JNI, on the calling
// thread. It borrows the JavaVM (which must outlive it) and owns global references to the classes it
// has found and, when given one, to the class loader it finds them with. Main thread only.

#include "host/HostBackend.h"

#include <jni.h>
#include <string>
#include <unordered_map>

class JniHostBackend final : public HostBackend {
public:
    // `classLoader` (optional, any reference) is a java.lang.ClassLoader that sees the host's classes;
    // on Android a native thread's FindClass sees only the system classes, so the host passes its
    // own. Without it classes are found with FindClass.
    explicit JniHostBackend(JavaVM* vm, jobject classLoader = nullptr);
    ~JniHostBackend() override;
    JniHostBackend(const JniHostBackend&) = delete;
    JniHostBackend& operator=(const JniHostBackend&) = delete;

    HostCallResult call(std::string_view cls, std::string_view method, std::string_view signature,
                        std::span<const HostArg> args) override;

private:
    // The calling thread's environment, attaching the thread to the VM if it is not yet attached (it
    // is then detached when it ends).
    JNIEnv* env() const;
    // A global reference to the class, found once; null (with no exception left pending) if missing.
    jclass findClass(JNIEnv* env, std::string_view cls);

    JavaVM* m_vm = nullptr;
    jobject m_classLoader = nullptr; // global reference, or null
    jmethodID m_loadClass = nullptr;
    std::unordered_map<std::string, jclass> m_classes; // global references
};
