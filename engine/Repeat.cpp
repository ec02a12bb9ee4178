/*
 * Both step and update turn their input into one time in seconds since the start, and updateTime
 * plays the rounds up to it. round_ counts finished rounds, and innerRunning_ pairs each start of
 * the inner action with one stop.
 */
#include "engine/Repeat.h"

#include "engine/ActionSupport.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  if (!action) return rejectAction("Repeat", "no action");
  if (endless(action)) return rejectAction("Repeat", "the action never ends");
  if (times == 0) return rejectAction("Repeat", "zero times");
  auto* r = new Repeat();
  return autoreleasedIf(r, r->init(action, times));
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  inner_ = action;
  times_ = times;
  total_ = static_cast<double>(action->getDuration()) * times;
  return initWithDuration(static_cast<float>(total_));
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const {
  FiniteTimeAction* r = inner_->reverse();
  return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
  if (innerRunning_) {
    innerRunning_ = false;
    inner_->stop();
  }
  ActionInterval::startWithTarget(target);
  round_ = 0;
  innerRunning_ = true;
  inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (innerRunning_) {
    // Cleared before the call, so a nested stop() does not stop the inner action twice.
    innerRunning_ = false;
    inner_->stop();
  }
  ActionInterval::stop();
}

bool Repeat::isDone() const { return !firstTick_ && elapsed_ + kEndSlack >= total_; }

void Repeat::step(float dt) { updateTime(advanceClock(elapsed_, firstTick_, dt, total_)); }

void Repeat::update(float t) { updateTime(static_cast<double>(t) * total_); }

void Repeat::updateTime(double time) {
  // Any call into the inner action may stop the repeat: leave when target_ clears.
  const double d = inner_->getDuration();
  while (round_ < times_ && target_) {
    if (!innerRunning_) {
      innerRunning_ = true;
      inner_->startWithTarget(target_);
      if (!target_) return;
    }
    const double end = d * (round_ + 1);
    // With three rounds of 0.5 s, time 1.2 finishes two rounds and plays the third at 0.4. An
    // update(1.1) gives time 1.65, past the last end of 1.5, so the last round stays open and gets
    // 1.3 instead of being cut to 1.
    const bool overshoot = round_ + 1 == times_ && time > end + kEndSlack;
    if (d <= 0 || (time + kEndSlack >= end && !overshoot)) {
      inner_->update(1);
      // If update stopped the repeat, stop() has already stopped the inner action.
      if (!target_) return;
      innerRunning_ = false;
      inner_->stop();
      ++round_;
      continue;
    }
    inner_->update(static_cast<float>((time - d * round_) / d));
    return;
  }
}

}  // namespace engine
