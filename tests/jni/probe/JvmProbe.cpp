// The JVM tests' probe: natives of tilewarden.jvmtest.Probe, in a library of
// its own that uses the game's shared library (so both see one game). It does
// on the calling thread what the engine thread would do.
#include <jni.h>

#include <cstdio>
#include <string>
#include <thread>

#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/jni/JavaVMBridge.h"
#include "online/NormalAnalytics.h"
#include "online/NormalCrossTool.h"

namespace {

std::string utf8(JNIEnv* env, jstring s) {
  std::string out;
  engine::jni::utf8FromJavaString(env, s, out);
  return out;
}

jstring hex(JNIEnv* env, const std::string& bytes) {
  std::string text;
  char two[3];
  for (unsigned char c : bytes) {
    std::snprintf(two, sizeof two, "%02x", c);
    text += two;
  }
  return env->NewStringUTF(text.c_str());
}

}  // namespace

extern "C" {

// The game's library attaches the VM in its own JNI_OnLoad; this one only says
// which version it needs (the VM would otherwise find the game's through it).
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_6; }

JNIEXPORT void JNICALL Java_tilewarden_jvmtest_Probe_launch(JNIEnv* env, jclass, jstring dir) {
  engine::FileUtils::getInstance()->setWritablePath(utf8(env, dir));
  NormalAnalytics::getInstance();
  NormalCrossTool::getInstance()->sendNotificationForIOS();
}

JNIEXPORT jboolean JNICALL Java_tilewarden_jvmtest_Probe_callExternal(JNIEnv* env, jclass,
                                                                      jstring code, jstring a,
                                                                      jstring b, jstring c) {
  const std::string s[4] = {utf8(env, code), utf8(env, a), utf8(env, b), utf8(env, c)};
  const auto arg = [&](jstring j, int i) { return j ? s[i].c_str() : nullptr; };
  return NormalCrossTool::getInstance()->callExternal(arg(code, 0), arg(a, 1), arg(b, 2), arg(c, 3))
             ? JNI_TRUE
             : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL
Java_tilewarden_jvmtest_Probe_callExternalFromNativeThread(JNIEnv* env, jclass, jstring code) {
  const std::string text = utf8(env, code);
  NormalCrossTool* tool = NormalCrossTool::getInstance();
  bool sent = false;
  std::thread worker([&] { sent = tool->callExternal(text.c_str()); });
  worker.join();
  return sent ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_tilewarden_jvmtest_Probe_analytics(JNIEnv* env, jclass, jstring id,
                                                                   jstring label) {
  NormalAnalytics* analytics = NormalAnalytics::getInstance();
  const bool sent =
      label ? analytics->event(utf8(env, id), utf8(env, label)) : analytics->event(utf8(env, id));
  return sent ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_tilewarden_jvmtest_Probe_storedHex(JNIEnv* env, jclass,
                                                                  jstring key) {
  return hex(env, engine::KeyValueStore::getInstance()->getStringForKey(utf8(env, key)));
}

JNIEXPORT jstring JNICALL Java_tilewarden_jvmtest_Probe_udidHex(JNIEnv* env, jclass) {
  return hex(env, NormalCrossTool::getInstance()->getUDID());
}

JNIEXPORT void JNICALL Java_tilewarden_jvmtest_Probe_engineFrame(JNIEnv*, jclass) {
  NormalCrossTool::applyHostDeliveries();
}

}  // extern "C"
