/*
 * Plays an inner interval action along the exponential-out curve, with clones and reversals built
 * through the same checked create path.
 */
#include "engine/EaseExponentialOut.h"

#include "engine/EaseExponentialIn.h"
#include "engine/Easing.h"

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
  auto* a = new EaseExponentialOut();
  return autoreleasedIf(a, a->init(action, "EaseExponentialOut"));
}

EaseExponentialOut* EaseExponentialOut::clone() const { return create(inner_->clone()); }

ActionEase* EaseExponentialOut::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseExponentialIn::create(r) : nullptr;
}

// At t = 0.5 this is 1 - 2^-5 = 0.96875. One is special-cased in the curve, since 1 - 2^-10 would
// stop just short.
float EaseExponentialOut::ease(float t) const { return easeExponentialOut(t); }

}  // namespace engine
