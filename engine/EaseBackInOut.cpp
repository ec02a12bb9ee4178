/*
 * Plays an inner interval action along a curve that is its own mirror image, which is why reverse
 * wraps the reversed action in this same class.
 */
#include "engine/EaseBackInOut.h"

#include "engine/Easing.h"

namespace engine {

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
  auto* a = new EaseBackInOut();
  return autoreleasedIf(a, a->init(action, "EaseBackInOut"));
}

EaseBackInOut* EaseBackInOut::clone() const { return create(inner_->clone()); }

ActionEase* EaseBackInOut::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseBackInOut::create(r) : nullptr;
}

// The halves meet at 0.5: there the second half gives 0.5 + 0.5 * easeBackOut(0), and
// easeBackOut(0) is 0.
float EaseBackInOut::ease(float t) const { return easeBackInOut(t); }

}  // namespace engine
