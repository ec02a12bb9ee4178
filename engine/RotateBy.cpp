/*
 * Turns a node by a relative angle. startWithTarget records the node's rotation, and update writes
 * that start plus a share of the turn, computed afresh from t, so rounding does not pile up
 * between frames.
 */
#include "engine/RotateBy.h"

#include "engine/ActionSupport.h"
#include "engine/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
  if (!validDuration(duration)) return rejectAction("RotateBy", "bad duration");
  if (!std::isfinite(degrees)) return rejectAction("RotateBy", "bad angle");
  auto* a = new RotateBy();
  return autoreleasedIf(a, a->init(duration, degrees));
}

bool RotateBy::init(float duration, float degrees) {
  turn_ = degrees;
  return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(duration_, turn_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -turn_); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + turn_ * t);
}

bool RotateBy::playWholeRounds(long rounds) {
  if (!target_) return false;
  // Each round ends at its start plus the turn and starts the next there.
  target_->setRotation(start_ + turn_ * static_cast<float>(rounds));
  // Moves the base on, so a later update or call goes on from here: start 10, turn 90 and 3 rounds
  // give 280.
  start_ = target_->getRotation();
  return true;
}

}  // namespace engine
