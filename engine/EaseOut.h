// EaseOut: eases an interval action with a rate: t^(1/rate): ends slowly, more so for a larger
// rate. The curve is easeOut in Easing.h; reversed, the inner action reversed under EaseIn with the
// same rate.
#pragma once

#include "engine/EaseRateAction.h"

namespace engine {

class EaseOut : public EaseRateAction {
 public:
  // Null for a null or endless action, or a rate that is not positive.
  static EaseOut* create(ActionInterval* action, float rate);

  EaseOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseOut() = default;
};

}  // namespace engine
