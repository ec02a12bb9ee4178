#include "online/ExternalCall.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/JniHelper.h"
#include "engine/Log.h"

namespace {

constexpr const char* kActivityClass = "com/tarsel/app/tileWarden";
constexpr const char* kGetActivity = "getActivity";
constexpr const char* kGetActivitySignature = "()Ljava/lang/Object;";
constexpr const char* kCallExternal = "callExternal";
constexpr const char* kCallExternalSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

ExternalCallObserver g_observer = nullptr;

}  // namespace

void setExternalCallObserver(ExternalCallObserver observer) { g_observer = observer; }

bool requestExternalCall(const char* code) {
  using engine::JniHelper;
  const std::string text = code ? code : "";
  if (g_observer) g_observer(text.c_str());
  if (!JniHelper::isMethodRegistered(kActivityClass, kGetActivity)) {
    engine::log("callExternal(%s): %s.%s not found", text.c_str(), kActivityClass, kGetActivity);
    return false;
  }
  const std::string activity =
      JniHelper::callStaticMethod(kActivityClass, kGetActivity, {}, kGetActivitySignature);
  if (activity.empty()) {
    engine::log("callExternal(%s): no activity", text.c_str());
    return false;
  }
  if (!JniHelper::isMethodRegistered(kActivityClass, kCallExternal)) {
    engine::log("callExternal(%s): %s.%s not found", text.c_str(), kActivityClass, kCallExternal);
    return false;
  }
  const std::vector<JniHelper::Arg> args = {code ? JniHelper::Arg(text) : JniHelper::Arg(),
                                            std::nullopt, std::nullopt, std::nullopt};
  JniHelper::callStaticMethod(kActivityClass, kCallExternal, args, kCallExternalSignature);
  engine::log("callExternal(%s) sent", text.c_str());
  return true;
}
