/*
 * Plays an inner interval action along the bounce-in curve, with clones and reversals built
 * through the same checked create path.
 */
#include "engine/EaseBounceIn.h"

#include "engine/EaseBounceOut.h"
#include "engine/Easing.h"

namespace engine {

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) {
  auto* a = new EaseBounceIn();
  return autoreleasedIf(a, a->init(action, "EaseBounceIn"));
}

EaseBounceIn* EaseBounceIn::clone() const { return create(inner_->clone()); }

ActionEase* EaseBounceIn::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseBounceOut::create(r) : nullptr;
}

// Computed as the bounce-out curve flipped in both axes: at t = 0.5 that curve gives 0.765625, so
// this returns 0.234375.
float EaseBounceIn::ease(float t) const { return easeBounceIn(t); }

}  // namespace engine
