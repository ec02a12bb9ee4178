// EaseBounceOut: eases an interval action: drops onto the end and bounces on it.
// The curve is easeBounceOut in Easing.h; reversed, the inner action
// reversed under EaseBounceIn.
#pragma once

#include "engine/ActionEase.h"

namespace engine {

class EaseBounceOut : public ActionEase {
 public:
  // Null for a null or endless action.
  static EaseBounceOut* create(ActionInterval* action);

  EaseBounceOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseBounceOut() = default;
};

}  // namespace engine
