// EaseExponentialIn: eases an interval action: starts slowly and speeds up exponentially.
// The curve is easeExponentialIn in Easing.h; reversed, the inner action
// reversed under EaseExponentialOut.
#pragma once

#include "engine/ActionEase.h"

namespace engine {

class EaseExponentialIn : public ActionEase {
 public:
  // Null for a null or endless action.
  static EaseExponentialIn* create(ActionInterval* action);

  EaseExponentialIn* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseExponentialIn() = default;
};

}  // namespace engine
