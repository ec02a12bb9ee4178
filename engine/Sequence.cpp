/*
 * Turns a position in seconds into calls on one child at a time. init() stores running end times;
 * step() and update() both convert their input to seconds and pass it to updateTime(), which
 * starts, advances and finishes children from current_ onwards. That index goes back to zero only
 * in init() and startWithTarget(), so a new run has to begin with startWithTarget().
 */
#include "engine/Sequence.h"

#include "engine/ActionSupport.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  if (!acceptableActionList("Sequence", actions)) return nullptr;
  auto* s = new Sequence();
  return autoreleasedIf(s, s->init(actions.data(), actions.size()));
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  if (!acceptableActionList("Sequence", actions)) return nullptr;
  auto* s = new Sequence();
  return autoreleasedIf(s, s->init(actions.begin(), actions.size()));
}

bool Sequence::init(FiniteTimeAction* const* actions, std::size_t count) {
  actions_.assign(actions, actions + count);
  ends_.clear();
  ends_.reserve(count);
  // Durations 1, 0 and 2 give the ends 1, 1 and 3. The sum is kept in double and narrowed to float
  // for the base class alone.
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    sum += actions[i]->getDuration();
    ends_.push_back(sum);
  }
  total_ = sum;
  current_ = 0;
  currentStarted_ = false;
  return initWithDuration(static_cast<float>(sum));
}

Sequence* Sequence::clone() const { return create(cloneAll(actions_)); }

Sequence* Sequence::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
    FiniteTimeAction* r = (*it)->reverse();
    if (!r) return nullptr;
    reversed.push_back(r);
  }
  return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
  fed_ = 0;
}

void Sequence::stop() {
  if (currentStarted_ && current_ < actions_.size()) {
    // Cleared before the call, so a child whose stop() leads back here is not stopped twice.
    currentStarted_ = false;
    actions_[current_]->stop();
  }
  ActionInterval::stop();
}

// While firstTick_ is set the sequence is not done; otherwise one of total length 0 would be done
// before it had run.
bool Sequence::isDone() const { return !firstTick_ && elapsed_ + kEndSlack >= total_; }

void Sequence::step(float dt) { updateTime(advanceClock(elapsed_, firstTick_, dt, total_)); }

void Sequence::update(float t) { updateTime(static_cast<double>(t) * total_); }

void Sequence::updateTime(double time) {
  // Every call into a child may stop this sequence (a call-back that stops its
  // node's actions, a RemoveSelf): target_ is cleared then, and we leave at once.
  const std::size_t n = actions_.size();
  while (current_ < n && target_) {
    FiniteTimeAction* a = actions_[current_].get();
    const double start = current_ ? ends_[current_ - 1] : 0;
    if (!currentStarted_) {
      currentStarted_ = true;
      fed_ = 0;
      a->startWithTarget(target_);
      if (!target_) return;
    }
    if (endless(a)) {
      const double local = time - start;
      // The child gets the time since its last step: one that starts at 2 s and sees times 2.5 and
      // 2.75 is stepped by 0.5 and 0.25.
      const float dt = static_cast<float>(local - fed_);
      fed_ = local;
      a->step(dt);
      return;
    }
    const double end = ends_[current_];
    const double d = end - start;
    // The last action takes an eased overshoot past the end instead of finishing.
    const bool overshoot = current_ + 1 == n && time > end + kEndSlack;
    if (d <= 0 || (time + kEndSlack >= end && !overshoot)) {
      a->update(1);
      if (!target_) return;
      currentStarted_ = false;
      a->stop();
      ++current_;
      continue;
    }
    // With ends 1, 1 and 3, a jump to time 1.5 finishes the first two children and gives the third
    // (1.5 - 1) / 2 = 0.25.
    a->update(static_cast<float>((time - start) / d));
    return;
  }
}

}  // namespace engine
