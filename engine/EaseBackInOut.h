// EaseBackInOut: eases an interval action: backs away at the start and overshoots at the end.
// The curve is easeBackInOut in Easing.h; reversed, the inner action
// reversed under EaseBackInOut.
#pragma once

#include "engine/ActionEase.h"

namespace engine {

class EaseBackInOut : public ActionEase {
 public:
  // Null for a null or endless action.
  static EaseBackInOut* create(ActionInterval* action);

  EaseBackInOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseBackInOut() = default;
};

}  // namespace engine
