/*
 * Plays an inner interval action along the exponential-in curve, with clones and reversals built
 * through the same checked create path.
 */
#include "engine/EaseExponentialIn.h"

#include "engine/EaseExponentialOut.h"
#include "engine/Easing.h"

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
  auto* a = new EaseExponentialIn();
  return autoreleasedIf(a, a->init(action, "EaseExponentialIn"));
}

EaseExponentialIn* EaseExponentialIn::clone() const { return create(inner_->clone()); }

ActionEase* EaseExponentialIn::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseExponentialOut::create(r) : nullptr;
}

// At t = 0.5 this is 2^-5 = 0.03125. Zero is special-cased in the curve, since 2^-10 would leave
// the start slightly off.
float EaseExponentialIn::ease(float t) const { return easeExponentialIn(t); }

}  // namespace engine
