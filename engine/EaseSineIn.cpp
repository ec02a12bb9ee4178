/*
 * Plays an inner interval action along the sine-in curve, with clones and reversals built through
 * the same checked create path.
 */
#include "engine/EaseSineIn.h"

#include "engine/EaseSineOut.h"
#include "engine/Easing.h"

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
  auto* a = new EaseSineIn();
  return autoreleasedIf(a, a->init(action, "EaseSineIn"));
}

EaseSineIn* EaseSineIn::clone() const { return create(inner_->clone()); }

ActionEase* EaseSineIn::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseSineOut::create(r) : nullptr;
}

// At t = 0.5 this is 1 - cos(45 degrees), about 0.293, so the inner action lags at first.
float EaseSineIn::ease(float t) const { return easeSineIn(t); }

}  // namespace engine
