// EaseSineIn: eases an interval action: starts slowly along a quarter sine.
// The curve is easeSineIn in Easing.h; reversed, the inner action
// reversed under EaseSineOut.
#pragma once

#include "engine/ActionEase.h"

namespace engine {

class EaseSineIn : public ActionEase {
 public:
  // Null for a null or endless action.
  static EaseSineIn* create(ActionInterval* action);

  EaseSineIn* clone() const override;
  ActionEase* reverse() const override;
  float ease(float t) const override;

 protected:
  EaseSineIn() = default;
};

}  // namespace engine
