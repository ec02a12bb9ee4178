/*
 * Plays an inner interval action along a bounce curve symmetric about its midpoint, so reverse can
 * reuse this class.
 */
#include "engine/EaseBounceInOut.h"

#include "engine/Easing.h"

namespace engine {

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) {
  auto* a = new EaseBounceInOut();
  return autoreleasedIf(a, a->init(action, "EaseBounceInOut"));
}

EaseBounceInOut* EaseBounceInOut::clone() const { return create(inner_->clone()); }

ActionEase* EaseBounceInOut::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseBounceInOut::create(r) : nullptr;
}

// Each half is a full bounce curve at half height: t = 0.25 gives 0.5 * 0.234375 = 0.1171875, and
// t = 0.75 gives 0.8828125.
float EaseBounceInOut::ease(float t) const { return easeBounceInOut(t); }

}  // namespace engine
