/*
 * Each typed overload wraps its arguments as HostArg values, pairs them with the JNI signature
 * text they fit, and hands both to forward, which passes them to the one backend pointer all calls
 * share. Void calls drop the backend's result, so a caller can't tell a skipped call from one that
 * ran.
 */
#include "host/HostCallBridge.h"

#include <array>

namespace {

HostBackend* g_backend = nullptr;

template <std::size_t N>
HostCallResult forward(const std::string& cls, const std::string& method, const char* signature,
                       std::array<HostArg, N> args) {
    // A default result has called and value both false, so without a backend a query answers
    // false.
    if (g_backend == nullptr) return {};
    return g_backend->call(cls, method, signature, args);
}

} // namespace

void HostCallBridge::setBackend(HostBackend* backend) {
    g_backend = backend;
}

HostBackend* HostCallBridge::getBackend() {
    return g_backend;
}

void HostCallBridge::jniCommonVoidCall(const std::string& method, const std::string& cls) {
    forward<0>(cls, method, "()V", {});
}

void HostCallBridge::jniCommonVoidCall(const std::string& method, const std::string& cls, int value) {
    forward<1>(cls, method, "(I)V", {HostArg{std::int32_t{value}}});
}

void HostCallBridge::jniCommonVoidCall(const std::string& method, const std::string& cls,
                                       const std::string& text) {
    forward<1>(cls, method, "(Ljava/lang/String;)V", {HostArg{text}});
}

void HostCallBridge::jniCommonVoidCall(const std::string& method, const std::string& cls,
                                       const std::string& text1, const std::string& text2) {
    forward<2>(cls, method, "(Ljava/lang/String;Ljava/lang/String;)V", {HostArg{text1}, HostArg{text2}});
}

void HostCallBridge::jniCommonVoidCall(const std::string& method, const std::string& cls,
                                       const std::string& text, std::int64_t value) {
    forward<2>(cls, method, "(Ljava/lang/String;J)V", {HostArg{text}, HostArg{value}});
}

void HostCallBridge::jniCommonVoidCall(const std::string& method, const std::string& cls,
                                       const std::string& text1, const std::string& text2, double value) {
    forward<3>(cls, method, "(Ljava/lang/String;Ljava/lang/String;D)V",
               {HostArg{text1}, HostArg{text2}, HostArg{value}});
}

bool HostCallBridge::jniCommonBoolCall(const std::string& method, const std::string& cls) {
    const HostCallResult result = forward<0>(cls, method, "()Z", {});
    // The answer counts only if the method ran to its end; a failed call reads as false.
    return result.called && result.value;
}
