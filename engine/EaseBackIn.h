// EaseBackIn: eases an interval action: backs away a little before going.
// The curve is easeBackIn in Easing.h; reversed, the inner action
// reversed under EaseBackOut.
#pragma once

#include "engine/ActionEase.h"

namespace engine {

class EaseBackIn : public ActionEase {
 public:
  // Null for a null or endless action.
  static EaseBackIn* create(ActionInterval* action);

  EaseBackIn* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseBackIn() = default;
};

}  // namespace engine
