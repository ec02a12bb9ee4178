// NormalAnalytics: analytics events for the host's Java side. An event goes to
// the activity of "com/tarsel/game/tileWarden" (its static "getActivity"), whose
// "analytics" takes the event id and a label; the one-argument form sends an
// empty label. A host without the class or method only logs the event.
// Engine thread.
#pragma once

#include <string>

class NormalAnalytics {
 public:
  static constexpr const char* kAnalyticsClass = "com/tarsel/game/tileWarden";
  static constexpr const char* kAnalyticsMethod = "analytics";
  static constexpr const char* kAnalyticsSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

  static NormalAnalytics* getInstance();
  static void releaseInstance();

  NormalAnalytics(const NormalAnalytics&) = delete;
  NormalAnalytics& operator=(const NormalAnalytics&) = delete;

  // True when the host's "analytics" was reached.
  bool event(const std::string& id);
  bool event(const std::string& id, const std::string& label);

 private:
  NormalAnalytics() = default;
  ~NormalAnalytics() = default;
};
