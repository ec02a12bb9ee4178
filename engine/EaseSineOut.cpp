/*
 * Plays an inner interval action along the sine-out curve, with clones and reversals built through
 * the same checked create path.
 */
#include "engine/EaseSineOut.h"

#include "engine/EaseSineIn.h"
#include "engine/Easing.h"

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
  auto* a = new EaseSineOut();
  return autoreleasedIf(a, a->init(action, "EaseSineOut"));
}

EaseSineOut* EaseSineOut::clone() const { return create(inner_->clone()); }

// easeSineIn is this curve's mirror: at t = 0.5 they give about 0.293 and 0.707, so the reversed
// motion retraces the original.
ActionEase* EaseSineOut::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseSineIn::create(r) : nullptr;
}

float EaseSineOut::ease(float t) const { return easeSineOut(t); }

}  // namespace engine
