// EaseExponentialOut: eases an interval action: starts fast and slows down exponentially.
// The curve is easeExponentialOut in Easing.h; reversed, the inner action
// reversed under EaseExponentialIn.
#pragma once

#include "engine/ActionEase.h"

namespace engine {

class EaseExponentialOut : public ActionEase {
 public:
  // Null for a null or endless action.
  static EaseExponentialOut* create(ActionInterval* action);

  EaseExponentialOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseExponentialOut() = default;
};

}  // namespace engine
