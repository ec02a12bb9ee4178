// EaseRateAction: the base of the easings shaped by a rate (EaseIn, EaseOut,
// EaseInOut): an ActionEase that also keeps the rate.
#pragma once

#include "engine/ActionEase.h"

namespace engine {

class EaseRateAction : public ActionEase {
 public:
  // False (with a log line) for a null or endless action or a rate that is not
  // a positive number.
  bool init(ActionInterval* action, float rate, const char* name);
  float getRate() const { return rate_; }

 protected:
  EaseRateAction() = default;
  float rate_ = 1;
};

}  // namespace engine
