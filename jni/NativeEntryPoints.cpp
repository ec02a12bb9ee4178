// The native side of the host's Java classes: what a Java virtual machine
// finds when it loads the game's shared library.
//
//   com/tarsel/app/tileWarden.getUDID(String)            the device identifier
//   com/tarsel/utils/UMengShareListener.shareResult(boolean)  a share ended
//
// Both may be called on any thread of the host; NormalCrossTool hands what
// they deliver to the engine thread.
#include <jni.h>

#include <string>

#include "engine/Log.h"
#include "engine/jni/JavaVMBridge.h"
#include "online/NormalCrossTool.h"
#include "rules/MissionRules.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  engine::jni::attach(vm);
  // A share the host reports done achieves the day's share mission, before
  // any launch.
  NormalCrossTool::setShareDoneAction(&MissionRules::markShareMissionDone);
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) { engine::jni::detach(); }

JNIEXPORT void JNICALL Java_com_tarsel_app_tileWarden_getUDID(JNIEnv* env, jobject, jstring id) {
  std::string bytes;
  if (!engine::jni::utf8FromJavaString(env, id, bytes)) {
    // A null identifier (or one the VM could not convert) stores an empty one.
    engine::jni::clearPendingException(env, "reading the device identifier");
    engine::log("getUDID: no identifier text; an empty one is stored");
  }
  NormalCrossTool::deliverUDIDFromHost(std::move(bytes));
}

JNIEXPORT void JNICALL Java_com_tarsel_utils_UMengShareListener_shareResult(JNIEnv*, jobject,
                                                                            jboolean ok) {
  NormalCrossTool::deliverShareResultFromHost(ok == JNI_TRUE);
}

}  // extern "C"
