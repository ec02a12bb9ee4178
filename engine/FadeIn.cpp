/*
 * Fades to opacity 255 by handing that fixed end value to the inherited FadeTo::init; clone and
 * reverse therefore need only the duration.
 */
#include "engine/FadeIn.h"

#include "engine/ActionSupport.h"
#include "engine/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
  if (!validDuration(duration)) return rejectAction("FadeIn", "bad duration");
  auto* a = new FadeIn();
  return autoreleasedIf(a, a->init(duration, 255));
}

FadeIn* FadeIn::clone() const { return create(duration_); }
FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(duration_); }

}  // namespace engine
