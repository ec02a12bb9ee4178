/*
 * Plays an inner interval action along a two-sided power curve, handing its rate on to clones and
 * reversals.
 */
#include "engine/EaseInOut.h"

#include "engine/Easing.h"

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  auto* a = new EaseInOut();
  return autoreleasedIf(a, a->init(action, rate, "EaseInOut"));
}

EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }

ActionEase* EaseInOut::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseInOut::create(r, rate_) : nullptr;
}

// With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; this symmetry lets reverse keep the
// class.
float EaseInOut::ease(float t) const { return easeInOut(t, rate_); }

}  // namespace engine
