/*
 * Plays an inner interval action along the back-in curve; clone and reverse both go through
 * create, so their results pass the same init check.
 */
#include "engine/EaseBackIn.h"

#include "engine/EaseBackOut.h"
#include "engine/Easing.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
  auto* a = new EaseBackIn();
  return autoreleasedIf(a, a->init(action, "EaseBackIn"));
}

EaseBackIn* EaseBackIn::clone() const { return create(inner_->clone()); }

ActionEase* EaseBackIn::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseBackOut::create(r) : nullptr;
}

// Progress dips below 0 early on for a positive overshoot amount, so the inner action must accept
// values outside 0 to 1.
float EaseBackIn::ease(float t) const { return easeBackIn(t); }

}  // namespace engine
