// EaseInOut: eases an interval action with a rate: t^rate to the middle, mirrored after it.
// The curve is easeInOut in Easing.h; reversed, the inner action
// reversed under EaseInOut with the same rate.
#pragma once

#include "engine/EaseRateAction.h"

namespace engine {

class EaseInOut : public EaseRateAction {
 public:
  // Null for a null or endless action, or a rate that is not positive.
  static EaseInOut* create(ActionInterval* action, float rate);

  EaseInOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseInOut() = default;
};

}  // namespace engine
