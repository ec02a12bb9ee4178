/*
 * Plays an inner interval action along the bounce-out curve, with clones and reversals built
 * through the same checked create path.
 */
#include "engine/EaseBounceOut.h"

#include "engine/EaseBounceIn.h"
#include "engine/Easing.h"

namespace engine {

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
  auto* a = new EaseBounceOut();
  return autoreleasedIf(a, a->init(action, "EaseBounceOut"));
}

EaseBounceOut* EaseBounceOut::clone() const { return create(inner_->clone()); }

ActionEase* EaseBounceOut::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseBounceIn::create(r) : nullptr;
}

// Four parabolas joined end to end; t = 0.5 falls in the second, giving 7.5625 * (0.5 - 0.54545)^2
// + 0.75 = 0.765625.
float EaseBounceOut::ease(float t) const { return easeBounceOut(t); }

}  // namespace engine
