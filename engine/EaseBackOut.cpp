/*
 * Plays an inner interval action along the back-out curve, building clones and reversals through
 * the same checked create path.
 */
#include "engine/EaseBackOut.h"

#include "engine/EaseBackIn.h"
#include "engine/Easing.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
  auto* a = new EaseBackOut();
  return autoreleasedIf(a, a->init(action, "EaseBackOut"));
}

EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }

// easeBackOut(t) equals 1 - easeBackIn(1 - t), so swapping the curve makes the reversed action
// retrace the same motion backwards.
ActionEase* EaseBackOut::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseBackIn::create(r) : nullptr;
}

float EaseBackOut::ease(float t) const { return easeBackOut(t); }

}  // namespace engine
