/*
 * Blends from the position found at the start to a fixed end and adds the hop height of JumpBy.
 * Each update sets an absolute position, so movement by others in between is overwritten.
 */
#include "engine/JumpTo.h"

#include <cmath>

#include "engine/ActionSupport.h"
#include "engine/JumpBy.h"
#include "engine/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
  if (!validDuration(duration)) return rejectAction("JumpTo", "bad duration");
  if (jumps < 0 || !std::isfinite(height)) return rejectAction("JumpTo", "bad jumps or height");
  auto* a = new JumpTo();
  return autoreleasedIf(a, a->init(duration, position, height, jumps));
}

bool JumpTo::init(float duration, Vec2 position, float height, int jumps) {
  end_ = position;
  height_ = height;
  jumps_ = jumps;
  return initWithDuration(duration);
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void JumpTo::update(float t) {
  // At t = 1 jumps * t is a whole number, so the hop adds nothing and the node lands on end_.
  if (target_)
    target_->setPosition(lerp(start_, end_, t) + Vec2(0, JumpBy::hopHeight(height_, jumps_, t)));
}

}  // namespace engine
