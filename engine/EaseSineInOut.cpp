/*
 * Plays an inner interval action along a cosine curve symmetric about its midpoint, so reverse can
 * reuse this class.
 */
#include "engine/EaseSineInOut.h"

#include "engine/Easing.h"

namespace engine {

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
  auto* a = new EaseSineInOut();
  return autoreleasedIf(a, a->init(action, "EaseSineInOut"));
}

EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }

ActionEase* EaseSineInOut::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseSineInOut::create(r) : nullptr;
}

// t = 0.25 gives about 0.146 and t = 0.75 about 0.854, which add up to 1.
float EaseSineInOut::ease(float t) const { return easeSineInOut(t); }

}  // namespace engine
