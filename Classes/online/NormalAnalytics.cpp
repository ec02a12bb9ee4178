/*
 * Sends analytics events to the Java side through a singleton created on first use. Both forms of
 * event end in the two-argument one, which logs the event before trying the call, so the log shows
 * it whether or not it arrives.
 */
#include "online/NormalAnalytics.h"

#include "engine/JniHelper.h"
#include "engine/Log.h"

namespace {
NormalAnalytics* g_instance = nullptr;
}  // namespace

NormalAnalytics* NormalAnalytics::getInstance() {
  if (!g_instance) g_instance = new NormalAnalytics();
  return g_instance;
}

void NormalAnalytics::releaseInstance() {
  delete g_instance;
  g_instance = nullptr;
}

bool NormalAnalytics::event(const std::string& id) { return event(id, std::string()); }

bool NormalAnalytics::event(const std::string& id, const std::string& label) {
  engine::log("analytics(%s, %s)", id.c_str(), label.c_str());
  const bool sent = engine::JniHelper::callActivityMethod(kAnalyticsClass, kAnalyticsMethod,
                                                          kAnalyticsSignature, {id, label});
  // Without a Java side the first log line is enough; a failure is reported only where delivery
  // was possible.
  if (!sent && !engine::JniHelper::hasNoJavaSide())
    engine::log("analytics(%s) not delivered", id.c_str());
  return sent;
}
