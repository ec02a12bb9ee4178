#include "engine/RepeatForever.h"

#include <algorithm>
#include <limits>

#include "engine/ActionSupport.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (!action) return rejectAction("RepeatForever", "no action");
  if (endless(action)) return rejectAction("RepeatForever", "the action never ends");
  auto* r = new RepeatForever();
  return autoreleasedIf(r, r->init(action));
}

bool RepeatForever::init(ActionInterval* action) {
  inner_ = action;
  initWithDuration(std::numeric_limits<float>::infinity());
  return true;
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
  FiniteTimeAction* r = inner_->reverse();
  auto* interval = dynamic_cast<ActionInterval*>(r);
  return interval ? create(interval) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  roundTime_ = 0;
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  if (target_) inner_->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  // Any call into the inner action may stop the repeat: leave when target_ clears.
  if (!target_) return;
  firstTick_ = false;
  elapsed_ += dt;
  roundTime_ += dt;
  const double d = inner_->getDuration();
  // A round of no length runs once a frame; anything else as often as time allows.
  const bool once = d <= 0;
  if (!once) {
    // Rounds far shorter than the frame (a spark's spin) end many times in one
    // step: count them, and let the inner action play them in one go.
    double left = roundTime_;
    long rounds = 0;
    if (left + kEndSlack >= 2 * d) {
      rounds = static_cast<long>((left + kEndSlack) / d);
      left -= static_cast<double>(rounds) * d;
      // The division may land one round either side of the count by subtraction.
      if (left + kEndSlack >= d) {
        ++rounds;
        left -= d;
      } else if (left + kEndSlack < 0) {
        --rounds;
        left += d;
      }
      left = std::max(0.0, left);
    }
    if (rounds > 1 && inner_->playWholeRounds(rounds)) {
      roundTime_ = left;
      inner_->update(static_cast<float>(roundTime_ / d));
      return;
    }
  }
  while (target_ && (once || roundTime_ + kEndSlack >= d)) {
    inner_->update(1);
    if (!target_) return;
    inner_->stop();
    roundTime_ = once ? 0 : std::max(0.0, roundTime_ - d);
    inner_->startWithTarget(target_);
    if (once) return;
  }
  if (target_) inner_->update(static_cast<float>(roundTime_ / d));
}

}  // namespace engine
