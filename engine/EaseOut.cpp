/*
 * Plays an inner interval action along a root curve, handing its rate on to clones and reversals.
 */
#include "engine/EaseOut.h"

#include "engine/EaseIn.h"
#include "engine/Easing.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
  auto* a = new EaseOut();
  return autoreleasedIf(a, a->init(action, rate, "EaseOut"));
}

EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }

ActionEase* EaseOut::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseIn::create(r, rate_) : nullptr;
}

// The rate is used as 1 / rate, so init must have refused zero; with rate 2, t = 0.25 gives 0.5.
float EaseOut::ease(float t) const { return easeOut(t, rate_); }

}  // namespace engine
