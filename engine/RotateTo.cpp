/*
 * Turns a node to a fixed angle: startWithTarget works out the signed turn once, and update counts
 * back from the end.
 */
#include "engine/RotateTo.h"

#include <cmath>

#include "engine/ActionSupport.h"
#include "engine/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
  if (!validDuration(duration)) return rejectAction("RotateTo", "bad duration");
  if (!std::isfinite(degrees)) return rejectAction("RotateTo", "bad angle");
  auto* a = new RotateTo();
  return autoreleasedIf(a, a->init(duration, degrees));
}

bool RotateTo::init(float duration, float degrees) {
  end_ = degrees;
  return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // fmod keeps the sign of the difference and stays under a full circle, so one correction is
  // enough: 350 to 10 gives -340, then 20.
  float d = std::fmod(end_ - target->getRotation(), 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  turn_ = d;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(end_ - turn_ * (1 - t));
}

}  // namespace engine
