// JavaVMBridge: the engine's JNI utilities for a Java virtual machine that has
// loaded the game as a shared library (an Android host, or the JVM tests).
// Built only into the shared library: the desktop host and the test binaries
// have no virtual machine and use the stand-ins of engine/JniHelper.h.
//
// attach() is called from JNI_OnLoad: it keeps the VM and installs the real
// calls behind JniHelper::callActivityMethod. Every call then starts from
// scratch (class and methods looked up each time), runs in a local frame of its
// own so no local reference outlives it, and clears and logs any Java
// exception, so a failure leaves the VM as it found it.
#pragma once

#include <jni.h>

#include <string>

namespace engine::jni {

void attach(JavaVM* vm);
// Removes the real calls again (JNI_OnUnload).
void detach();

// The calling thread's environment. A native thread the VM does not know is
// attached (as a daemon) and detached again when it ends. Null without a VM or
// when attaching fails (logged).
JNIEnv* currentEnv();

// When an exception is pending: logs it with what was being done, clears it and
// returns true.
bool clearPendingException(JNIEnv* env, const char* during);

// The UTF-8 bytes of a Java string, through its getBytes("UTF-8") (so
// characters outside the basic plane come out as real UTF-8, not the VM's
// modified form). False, with out emptied, for a null string or a failure.
bool utf8FromJavaString(JNIEnv* env, jstring s, std::string& out);

// A Java string from UTF-8 bytes (new String(bytes, "UTF-8"): malformed bytes
// become replacement characters instead of upsetting the VM). Null on failure.
jstring javaStringFromUtf8(JNIEnv* env, const std::string& text);

}  // namespace engine::jni
