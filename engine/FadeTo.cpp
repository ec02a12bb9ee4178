#include "engine/FadeTo.h"

#include <cmath>

#include "engine/ActionSupport.h"
#include "engine/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
  if (!validDuration(duration)) return rejectAction("FadeTo", "bad duration");
  auto* a = new FadeTo();
  return autoreleasedIf(a, a->init(duration, opacity));
}

bool FadeTo::init(float duration, unsigned char opacity) {
  end_ = opacity;
  return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

unsigned char FadeTo::toByte(float v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  // Rounds half away from zero as lround does: v + 0.5 is exact in double for
  // every float below 2^24, and truncation is floor for positive values.
  return static_cast<unsigned char>(static_cast<double>(v) + 0.5);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(toByte(lerp(float(start_), float(end_), t)));
}

}  // namespace engine
