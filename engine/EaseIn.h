// EaseIn: eases an interval action with a rate: t^rate: starts slowly, faster for a larger rate.
// The curve is easeIn in Easing.h; reversed, the inner action
// reversed under EaseOut with the same rate.
#pragma once

#include "engine/EaseRateAction.h"

namespace engine {

class EaseIn : public EaseRateAction {
 public:
  // Null for a null or endless action, or a rate that is not positive.
  static EaseIn* create(ActionInterval* action, float rate);

  EaseIn* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseIn() = default;
};

}  // namespace engine
