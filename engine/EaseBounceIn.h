// EaseBounceIn: eases an interval action: bounces on the start before leaving it.
// The curve is easeBounceIn in Easing.h; reversed, the inner action
// reversed under EaseBounceOut.
#pragma once

#include "engine/ActionEase.h"

namespace engine {

class EaseBounceIn : public ActionEase {
 public:
  // Null for a null or endless action.
  static EaseBounceIn* create(ActionInterval* action);

  EaseBounceIn* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseBounceIn() = default;
};

}  // namespace engine
