// EaseSineInOut: eases an interval action: slow at both ends along half a cosine.
// The curve is easeSineInOut in Easing.h; reversed, the inner action
// reversed under EaseSineInOut.
#pragma once

#include "engine/ActionEase.h"

namespace engine {

class EaseSineInOut : public ActionEase {
 public:
  // Null for a null or endless action.
  static EaseSineInOut* create(ActionInterval* action);

  EaseSineInOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseSineInOut() = default;
};

}  // namespace engine
