#pragma once
// The one JVM of a test process, started on first use with the test's Java classes on its class path
// and -Xcheck:jni, its output kept for the test to read.

#include <jni.h>
#include <string>

// The JVM, or null when it did not start. It lives to the end of the process (a JVM cannot be
// started again once destroyed).
JavaVM* testVm();
// The calling thread's environment in the JVM.
JNIEnv* testEnv();
// Everything the JVM printed since the last take (its -Xcheck:jni warnings included).
std::string takeJvmOutput();
