/*
 * Fades to opacity 0 through the inherited FadeTo::init; its reverse is a FadeIn of equal
 * duration, which ends at 255, not the earlier opacity.
 */
#include "engine/FadeOut.h"

#include "engine/ActionSupport.h"
#include "engine/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
  if (!validDuration(duration)) return rejectAction("FadeOut", "bad duration");
  auto* a = new FadeOut();
  return autoreleasedIf(a, a->init(duration, 0));
}

FadeOut* FadeOut::clone() const { return create(duration_); }
FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(duration_); }

}  // namespace engine
