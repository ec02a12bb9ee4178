// EaseBackOut: eases an interval action: overshoots the end a little and comes back.
// The curve is easeBackOut in Easing.h; reversed, the inner action
// reversed under EaseBackIn.
#pragma once

#include "engine/ActionEase.h"

namespace engine {

class EaseBackOut : public ActionEase {
 public:
  // Null for a null or endless action.
  static EaseBackOut* create(ActionInterval* action);

  EaseBackOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseBackOut() = default;
};

}  // namespace engine
