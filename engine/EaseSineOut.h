// EaseSineOut: eases an interval action: ends slowly along a quarter sine.
// The curve is easeSineOut in Easing.h; reversed, the inner action
// reversed under EaseSineIn.
#pragma once

#include "engine/ActionEase.h"

namespace engine {

class EaseSineOut : public ActionEase {
 public:
  // Null for a null or endless action.
  static EaseSineOut* create(ActionInterval* action);

  EaseSineOut* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseSineOut() = default;
};

}  // namespace engine
