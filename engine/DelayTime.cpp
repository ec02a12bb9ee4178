/*
 * Holds just a checked duration and leaves the node alone, so a reversed delay is simply a copy.
 */
#include "engine/DelayTime.h"

#include "engine/ActionSupport.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
  if (!validDuration(duration)) return rejectAction("DelayTime", "bad duration");
  auto* a = new DelayTime();
  return autoreleasedIf(a, a->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const { return create(duration_); }
DelayTime* DelayTime::reverse() const { return clone(); }

}  // namespace engine
