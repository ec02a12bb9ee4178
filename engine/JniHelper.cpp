#include "engine/JniHelper.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* kGetActivity = "getActivity";
constexpr const char* kGetActivitySignature = "()Ljava/lang/Object;";

struct Registry {
  std::mutex mutex;
  JniHelper::JavaVMCalls* vm = nullptr;
  bool noJavaSide = false;
  std::map<std::pair<std::string, std::string>, JniHelper::Method> methods;
  std::vector<JniHelper::Call> calls;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void JniHelper::registerStaticMethod(const std::string& className, const std::string& methodName,
                                     Method fn) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.methods[{className, methodName}] = std::move(fn);
}

bool JniHelper::isMethodRegistered(const std::string& className, const std::string& methodName) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.methods.find({className, methodName});
  // A name registered with an empty function counts as not registered, since calling it would
  // throw.
  return it != r.methods.end() && it->second;
}

void JniHelper::reset() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.methods.clear();
  r.calls.clear();
}

std::string JniHelper::callStaticMethod(const std::string& className, const std::string& methodName,
                                        const std::vector<Arg>& args,
                                        const std::string& signature) {
  Registry& r = registry();
  // Copied under the lock and run after it: std::mutex is not recursive, so a function that calls
  // back in would otherwise deadlock.
  Method fn;
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    // Recorded before the lookup, so a call to a missing method is listed too.
    r.calls.push_back({className, methodName, signature, args});
    auto it = r.methods.find({className, methodName});
    if (it != r.methods.end()) fn = it->second;
  }
  if (!fn) {
    log("JNI method not found: %s.%s", className.c_str(), methodName.c_str());
    return std::string();
  }
  return fn(args);
}

std::vector<JniHelper::Call> JniHelper::calls() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.calls;
}

void JniHelper::clearCalls() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.calls.clear();
}

void JniHelper::setJavaVMCalls(JavaVMCalls* calls) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.vm = calls;
}

bool JniHelper::hasJavaVM() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.vm != nullptr;
}

void JniHelper::setNoJavaSide(bool none) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.noJavaSide = none;
}

bool JniHelper::hasNoJavaSide() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  return r.noJavaSide && !r.vm;
}

bool JniHelper::callActivityMethod(const std::string& className, const std::string& methodName,
                                   const std::string& signature, const std::vector<Arg>& args) {
  JavaVMCalls* vm = nullptr;
  bool noJavaSide = false;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    vm = r.vm;
    noJavaSide = r.noJavaSide;
  }
  if (vm) return vm->callActivityMethod(className, methodName, signature, args);

  if (!isMethodRegistered(className, kGetActivity)) {
    if (noJavaSide) return false;
    log("JNI: %s.%s not found", className.c_str(), kGetActivity);
    return false;
  }
  if (callStaticMethod(className, kGetActivity, {}, kGetActivitySignature).empty()) {
    log("JNI: %s.%s gave no activity", className.c_str(), kGetActivity);
    return false;
  }
  if (!isMethodRegistered(className, methodName)) {
    log("JNI: %s.%s not found", className.c_str(), methodName.c_str());
    return false;
  }
  callStaticMethod(className, methodName, args, signature);
  log("JNI: %s.%s called", className.c_str(), methodName.c_str());
  return true;
}

}  // namespace engine
