#pragma once
// The start hook: the one function a game built on this engine exports under this fixed name. The
// host's glue calls it once per process, before the engine starts, with its Java environment (a
// JNIEnv* where a JVM runs the host, null where there is none); the game creates its Application
// there and hands it to ApplicationOwner. The engine itself never calls it.

#if defined(_WIN32)
#define ENGINE_EXPORT __declspec(dllexport)
#else
#define ENGINE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" ENGINE_EXPORT void engine_app_start(void* javaEnvironment);
