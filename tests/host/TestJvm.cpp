#include "tests/host/TestJvm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

// The JVM keeps its own allocations until the process ends; they are not ours for the leak checker of
// the sanitizer build to report (other builds never call this). The name is the sanitizer's own hook.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libjava.so\n"
           "leak:libjli.so\n"
           "leak:libzip.so\n"
           "leak:libnio.so\n"
           "leak:libnet.so\n";
}

namespace {

std::mutex g_jvmOutputMutex;
std::string g_jvmOutput;

jint JNICALL captureJvmOutput(FILE* /*stream*/, const char* format, va_list args) {
    char buffer[2048];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    const std::lock_guard lock(g_jvmOutputMutex);
    g_jvmOutput.append(buffer);
    return length;
}

} // namespace

std::string takeJvmOutput() {
    const std::lock_guard lock(g_jvmOutputMutex);
    return std::exchange(g_jvmOutput, {});
}

JavaVM* testVm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + QBP_TEST_JAVA_CLASSPATH;
        JavaVMOption options[4] = {};
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni"); // the JVM checks every JNI call we make
        options[2].optionString = const_cast<char*>("-Xrs");        // leaves the test's signals alone
        options[3].optionString = const_cast<char*>("vfprintf");
        options[3].extraInfo = reinterpret_cast<void*>(&captureJvmOutput);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 4;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

JNIEnv* testEnv() {
    void* env = nullptr;
    testVm()->GetEnv(&env, JNI_VERSION_1_6);
    return static_cast<JNIEnv*>(env);
}
