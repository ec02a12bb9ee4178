// EaseBounceInOut: eases an interval action: bounces off the start, then onto the end.
// The curve is easeBounceInOut in Easing.h; reversed, the inner action
// reversed under EaseBounceInOut.
#pragma once

#include "engine/ActionEase.h"

namespace engine {

class EaseBounceInOut : public ActionEase {
 public:
  // Null for a null or endless action.
  static EaseBounceInOut* create(ActionInterval* action);

  EaseBounceInOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseBounceInOut() = default;
};

}  // namespace engine
