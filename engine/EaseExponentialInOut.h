// EaseExponentialInOut: eases an interval action: exponential speed-up to the middle, slow-down
// after. The curve is easeExponentialInOut in Easing.h; reversed, the inner action reversed under
// EaseExponentialInOut.
#pragma once

#include "engine/ActionEase.h"

namespace engine {

class EaseExponentialInOut : public ActionEase {
 public:
  // Null for a null or endless action.
  static EaseExponentialInOut* create(ActionInterval* action);

  EaseExponentialInOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseExponentialInOut() = default;
};

}  // namespace engine
