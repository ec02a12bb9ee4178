/*
 * Plays an inner interval action along an exponential curve symmetric about its midpoint, so
 * reverse can reuse this class.
 */
#include "engine/EaseExponentialInOut.h"

#include "engine/Easing.h"

namespace engine {

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
  auto* a = new EaseExponentialInOut();
  return autoreleasedIf(a, a->init(action, "EaseExponentialInOut"));
}

EaseExponentialInOut* EaseExponentialInOut::clone() const { return create(inner_->clone()); }

ActionEase* EaseExponentialInOut::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseExponentialInOut::create(r) : nullptr;
}

// The two halves mirror each other: t = 0.25 gives 0.5 * 0.03125 = 0.015625, and t = 0.75 gives
// 0.984375.
float EaseExponentialInOut::ease(float t) const { return easeExponentialInOut(t); }

}  // namespace engine
