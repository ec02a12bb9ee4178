/*
 * Each update interpolates between a fixed end and a start read from the target when the run
 * begins, so a clone, built from duration and end alone, finds its own start.
 */
#include "engine/MoveTo.h"

#include "engine/ActionSupport.h"
#include "engine/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 position) {
  if (!validDuration(duration)) return rejectAction("MoveTo", "bad duration");
  auto* a = new MoveTo();
  return autoreleasedIf(a, a->init(duration, position));
}

bool MoveTo::init(float duration, Vec2 position) {
  end_ = position;
  return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (target_) target_->setPosition(lerp(start_, end_, t));
}

}  // namespace engine
