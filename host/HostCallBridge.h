#pragma once
// HostCallBridge: the generic helpers that resolve a host method by (class path, method, JNI
// signature) and call it. A call to a missing method does nothing; a query answers false.
// The bridge borrows one backend, set by the game at start-up; without one every call is skipped.

#include "host/HostBackend.h"

#include <cstdint>
#include <string>

class HostCallBridge final {
public:
    HostCallBridge() = delete;

    // The backend that answers every call from now on; null turns the bridge off. Not owned: it must
    // outlive its use here (reset it to null before destroying it).
    static void setBackend(HostBackend* backend);
    static HostBackend* getBackend();

    static void jniCommonVoidCall(const std::string& method, const std::string& cls);            // ()V
    static void jniCommonVoidCall(const std::string& method, const std::string& cls, int value); // (I)V
    static void jniCommonVoidCall(const std::string& method, const std::string& cls,
                                  const std::string& text); // (String)V
    static void jniCommonVoidCall(const std::string& method, const std::string& cls, const std::string& text1,
                                  const std::string& text2); // (String,String)V
    static void jniCommonVoidCall(const std::string& method, const std::string& cls, const std::string& text,
                                  std::int64_t value); // (String,J)V
    static void jniCommonVoidCall(const std::string& method, const std::string& cls, const std::string& text1,
                                  const std::string& text2, double value); // (String,String,D)V
    // ()Z: the method's answer, or false when it is missing or fails.
    static bool jniCommonBoolCall(const std::string& method, const std::string& cls);
};
