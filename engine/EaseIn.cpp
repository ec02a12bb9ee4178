/*
 * Plays an inner interval action along a power curve whose rate is handed on to every clone and
 * reversal.
 */
#include "engine/EaseIn.h"

#include "engine/EaseOut.h"
#include "engine/Easing.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
  auto* a = new EaseIn();
  return autoreleasedIf(a, a->init(action, rate, "EaseIn"));
}

EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }

// easeOut is the inverse function of easeIn: with rate 2, 0.5 maps to 0.25 here and EaseOut maps
// 0.25 back to 0.5.
ActionEase* EaseIn::reverse() const {
  ActionInterval* r = reversedInner();
  return r ? EaseOut::create(r, rate_) : nullptr;
}

float EaseIn::ease(float t) const { return easeIn(t, rate_); }

}  // namespace engine
