#include "engine/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) { originalTarget_ = target_ = target; }

void Action::stop() { target_ = nullptr; }

bool ActionInterval::initWithDuration(float d) {
  // A zero duration would divide by zero; such an action finishes in its first step.
  duration_ = d > 0 ? d : 0;
  elapsed_ = 0;
  firstTick_ = true;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  firstTick_ = true;
}

bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ + 1e-6 >= duration_; }

void ActionInterval::step(float dt) {
  if (firstTick_) {
    firstTick_ = false;
    elapsed_ = 0;
  }
  elapsed_ += dt;
  // Time within a frame's rounding of the end counts as the end, so a 1 s move
  // stepped by sixty 1/60 s frames lands exactly on its target.
  double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
  if (elapsed_ + 1e-6 >= duration_) t = 1.0;
  update(static_cast<float>(std::max(0.0, std::min(1.0, t))));
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1);
}

}  // namespace engine
