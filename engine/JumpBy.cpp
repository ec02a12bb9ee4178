/*
 * Moves a node along a straight line with hops added on top. Each update shifts the start by
 * whatever else moved the node since the last one, so startWithTarget must first set both start_
 * and previous_.
 */
#include "engine/JumpBy.h"

#include <cmath>

#include "engine/ActionSupport.h"
#include "engine/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
  if (!validDuration(duration)) return rejectAction("JumpBy", "bad duration");
  if (jumps < 0 || !std::isfinite(height)) return rejectAction("JumpBy", "bad jumps or height");
  auto* a = new JumpBy();
  return autoreleasedIf(a, a->init(duration, delta, height, jumps));
}

bool JumpBy::init(float duration, Vec2 delta, float height, int jumps) {
  delta_ = delta;
  height_ = height;
  jumps_ = jumps;
  return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

float JumpBy::hopHeight(float height, int jumps, float t) {
  const float n = static_cast<float>(jumps) * t;
  // With 2 jumps at t = 0.25, n and f are 0.5 and the result is the full height; at t = 1, n is 2,
  // f is 0 and the node is back on the line.
  const float f = n - std::floor(n);
  return 4 * height * f * (1 - f);
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
  if (!target_) return;
  start_ += target_->getPosition() - previous_;
  previous_ = start_ + delta_ * t + Vec2(0, hopHeight(height_, jumps_, t));
  target_->setPosition(previous_);
}

}  // namespace engine
