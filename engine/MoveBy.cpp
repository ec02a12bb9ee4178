/*
 * Shifts the target along an offset in proportion to t, measuring from a start point that absorbs
 * outside movement.
 */
#include "engine/MoveBy.h"

#include "engine/ActionSupport.h"
#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
  if (!validDuration(duration)) return rejectAction("MoveBy", "bad duration");
  auto* a = new MoveBy();
  return autoreleasedIf(a, a->init(duration, delta));
}

bool MoveBy::init(float duration, Vec2 delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  // From 0 with delta 100, t 0.5 puts the node at 50; if something pushes it to 60, start_ becomes
  // 10 and t 0.6 gives 70.
  start_ += target_->getPosition() - previous_;
  previous_ = start_ + delta_ * t;
  target_->setPosition(previous_);
}

}  // namespace engine
