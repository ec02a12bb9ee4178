/*
 * Carries engine calls to methods of the Java activity and converts strings both ways. attach
 * publishes the VM and then the g_calls object; from there callActivityMethod gets the thread's
 * environment, clears any old exception, opens a local frame and lets callInFrame do the lookups
 * and the call. JNI allows few functions while an exception is pending, so failures are cleared
 * before the next JNI work. The VM pointer is shared between threads through an atomic, while
 * environments are fetched per thread.
 */
#include "engine/jni/JavaVMBridge.h"

#include <atomic>
#include <vector>

#include "engine/JniHelper.h"
#include "engine/Log.h"

namespace engine::jni {

namespace {

constexpr jint kVersion = JNI_VERSION_1_6;
constexpr const char* kGetActivity = "getActivity";
constexpr const char* kGetActivitySignature = "()Ljava/lang/Object;";

std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread this file attached, when that thread ends.
struct AttachedThread {
  // Stays null on threads the VM already knew, so those are never detached from here.
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread t_attached;

// "(Ljava/lang/String;...)V" with one String per argument: the only shape the
// game calls, checked so arguments never go to a method that expects others.
bool takesStringsOnly(const std::string& signature, size_t count) {
  // A count of 2 builds "(Ljava/lang/String;Ljava/lang/String;)V"; a count of 0 gives "()V".
  std::string expected = "(";
  for (size_t i = 0; i < count; ++i) expected += "Ljava/lang/String;";
  expected += ")V";
  return signature == expected;
}

// The steps of one call, inside the caller's local frame.
bool callInFrame(JNIEnv* env, const std::string& className, const std::string& methodName,
                 const std::string& signature, const std::vector<JniHelper::Arg>& args) {
  const char* cls = className.c_str();
  const char* method = methodName.c_str();
  if (!takesStringsOnly(signature, args.size())) {
    log("JNI: %s.%s%s does not take %zu strings; not called", cls, method, signature.c_str(),
        args.size());
    return false;
  }
  jclass type = env->FindClass(cls);
  // FindClass leaves an exception pending when it returns null, and the caller still has JNI work
  // to do after this return.
  if (!type) {
    clearPendingException(env, "finding the class");
    log("JNI: class %s not found", cls);
    return false;
  }
  jmethodID getActivity = env->GetStaticMethodID(type, kGetActivity, kGetActivitySignature);
  if (!getActivity) {
    clearPendingException(env, "looking up getActivity");
    log("JNI: %s.%s%s not found", cls, kGetActivity, kGetActivitySignature);
    return false;
  }
  jobject activity = env->CallStaticObjectMethod(type, getActivity);
  // Checked before the null test, as the returned value means nothing after a throw.
  if (clearPendingException(env, "getActivity")) {
    log("JNI: %s.%s threw", cls, kGetActivity);
    return false;
  }
  if (!activity) {
    log("JNI: %s.%s returned null", cls, kGetActivity);
    return false;
  }
  log("JNI: %s.%s gave the activity", cls, kGetActivity);
  // An instance method of the class called on an object of another class
  // would be undefined behaviour inside the VM.
  if (!env->IsInstanceOf(activity, type)) {
    log("JNI: the activity is not a %s; %s not called", cls, method);
    return false;
  }

  std::vector<jvalue> values(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    // An argument without a value goes to Java as null; only a failed conversion stops the call.
    values[i].l = nullptr;
    if (!args[i]) continue;
    values[i].l = javaStringFromUtf8(env, *args[i]);
    if (!values[i].l) {
      log("JNI: argument %zu of %s.%s not converted", i + 1, cls, method);
      return false;
    }
  }

  jmethodID target = env->GetMethodID(type, method, signature.c_str());
  if (!target) {
    clearPendingException(env, "looking up the method");
    log("JNI: %s.%s%s not found", cls, method, signature.c_str());
    return false;
  }
  // The A form takes its arguments as a jvalue array, which suits a count known only at run time;
  // the signature check has already matched that count to the parameters.
  env->CallVoidMethodA(activity, target, values.data());
  if (clearPendingException(env, method)) {
    log("JNI: %s.%s threw", cls, method);
    return false;
  }
  log("JNI: %s.%s called", cls, method);
  return true;
}

class VMCalls : public JniHelper::JavaVMCalls {
 public:
  bool callActivityMethod(const std::string& className, const std::string& methodName,
                          const std::string& signature,
                          const std::vector<JniHelper::Arg>& args) override {
    JNIEnv* env = currentEnv();
    if (!env) {
      log("JNI: no environment for %s.%s", className.c_str(), methodName.c_str());
      return false;
    }
    // An exception the caller left pending would make every call below illegal.
    clearPendingException(env, "entering a call");
    // Room for the class, the activity and the arguments; everything made here
    // goes when the frame is popped.
    if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != 0) {
      clearPendingException(env, "making a local frame");
      return false;
    }
    const bool ok = callInFrame(env, className, methodName, signature, args);
    // callInFrame reports failure by returning false, so failed calls reach this pop too; null
    // means no reference is carried out of the frame.
    env->PopLocalFrame(nullptr);
    return ok;
  }
};

VMCalls g_calls;

}  // namespace

void attach(JavaVM* vm) {
  // The VM is stored before the calls are installed, and detach undoes the two in reverse, so a
  // call arriving through g_calls finds a VM to ask.
  g_vm.store(vm);
  JniHelper::setJavaVMCalls(vm ? &g_calls : nullptr);
  log("JNI: virtual machine attached");
}

void detach() {
  JniHelper::setJavaVMCalls(nullptr);
  g_vm.store(nullptr);
}

JNIEnv* currentEnv() {
  JavaVM* vm = g_vm.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), kVersion);
  // A thread that is already attached leaves here, without touching t_attached.
  if (state == JNI_OK) return env;
  if (state != JNI_EDETACHED) {
    log("JNI: GetEnv failed (%d)", static_cast<int>(state));
    return nullptr;
  }
  // Daemon threads do not hold up the VM's shutdown.
  if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    log("JNI: attaching a native thread failed");
    return nullptr;
  }
  // Arms the detach that runs when this thread's storage is destroyed.
  t_attached.vm = vm;
  return env;
}

bool clearPendingException(JNIEnv* env, const char* during) {
  if (!env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before the lookups below, which are not allowed with an exception pending; the thrown
  // object stays reachable through its local reference.
  env->ExceptionClear();
  std::string what = "an exception";
  // Its toString() for the log; a failure there is cleared and not described.
  if (thrown) {
    jclass throwable = env->FindClass("java/lang/Throwable");
    // Each step runs only if the one before gave a result, so one check at the end covers the
    // whole chain.
    jmethodID toString =
        throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
    jobject described = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else if (described) {
      std::string text;
      if (utf8FromJavaString(env, static_cast<jstring>(described), text)) what = text;
    }
    // No local frame is opened here, so the references are deleted by hand; otherwise they would
    // stay until the surrounding frame or native call ends.
    if (described) env->DeleteLocalRef(described);
    if (throwable) env->DeleteLocalRef(throwable);
    env->DeleteLocalRef(thrown);
  }
  log("JNI: %s during %s; cleared", what.c_str(), during);
  return true;
}

bool utf8FromJavaString(JNIEnv* env, jstring s, std::string& out) {
  out.clear();
  if (!s) return false;
  // A refused frame leaves an OutOfMemoryError pending and needs no pop.
  if (env->PushLocalFrame(4) != 0) {
    env->ExceptionClear();
    return false;
  }
  bool ok = false;
  jclass stringClass = env->FindClass("java/lang/String");
  jmethodID getBytes =
      stringClass ? env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B") : nullptr;
  jstring charset = getBytes ? env->NewStringUTF("UTF-8") : nullptr;
  jobject bytes = charset ? env->CallObjectMethod(s, getBytes, charset) : nullptr;
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
  } else if (bytes) {
    jbyteArray array = static_cast<jbyteArray>(bytes);
    const jsize length = env->GetArrayLength(array);
    out.resize(static_cast<size_t>(length));
    if (length > 0) env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(&out[0]));
    // An empty string skips the copy and still counts as success; 金 gives a length of 3.
    ok = !env->ExceptionCheck();
    if (!ok) {
      env->ExceptionClear();
      out.clear();
    }
  }
  env->PopLocalFrame(nullptr);
  return ok;
}

jstring javaStringFromUtf8(JNIEnv* env, const std::string& text) {
  // Four references are made inside: the class, the byte array, the charset name and the string.
  if (env->PushLocalFrame(4) != 0) {
    env->ExceptionClear();
    return nullptr;
  }
  jobject made = nullptr;
  jclass stringClass = env->FindClass("java/lang/String");
  jmethodID init =
      stringClass ? env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V") : nullptr;
  jbyteArray bytes = init ? env->NewByteArray(static_cast<jsize>(text.size())) : nullptr;
  jstring charset = bytes ? env->NewStringUTF("UTF-8") : nullptr;
  if (charset) {
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                            reinterpret_cast<const jbyte*>(text.data()));
    made = env->NewObject(stringClass, init, bytes, charset);
  }
  // Covers a failure at any step: made is still null unless the constructor was reached, and is
  // reset if that threw.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    made = nullptr;
  }
  // The string survives the frame as a local reference of the caller's frame.
  return static_cast<jstring>(env->PopLocalFrame(made));
}

}  // namespace engine::jni
