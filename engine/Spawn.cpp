/*
 * Drives all children from one shared clock. step() and update() turn their input into seconds for
 * updateTime(), which gives unfinished children a fraction of their own duration, or a time
 * difference when they are endless. finished_ and fed_ run parallel to actions_ by index and are
 * reset by startWithTarget(); the finished_ flags also tell stop() which children to leave alone.
 */
#include "engine/Spawn.h"

#include <algorithm>

#include "engine/ActionSupport.h"
#include "engine/DelayTime.h"
#include "engine/Sequence.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  if (!acceptableActionList("Spawn", actions)) return nullptr;
  auto* s = new Spawn();
  return autoreleasedIf(s, s->init(actions.data(), actions.size()));
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  if (!acceptableActionList("Spawn", actions)) return nullptr;
  auto* s = new Spawn();
  return autoreleasedIf(s, s->init(actions.begin(), actions.size()));
}

bool Spawn::init(FiniteTimeAction* const* actions, std::size_t count) {
  actions_.assign(actions, actions + count);
  finished_.assign(count, 0);
  fed_.assign(count, 0);
  total_ = 0;
  longestFinite_ = 0;
  // Endless children count towards total_ but not towards longestFinite_, because reverse() needs
  // a finite common end to align the others to.
  for (std::size_t i = 0; i < count; ++i) {
    FiniteTimeAction* a = actions[i];
    total_ = std::max(total_, static_cast<double>(a->getDuration()));
    if (!endless(a))
      longestFinite_ = std::max(longestFinite_, static_cast<double>(a->getDuration()));
  }
  return initWithDuration(static_cast<float>(total_));
}

Spawn* Spawn::clone() const { return create(cloneAll(actions_)); }

Spawn* Spawn::reverse() const {
  std::vector<FiniteTimeAction*> reversed;
  for (const auto& a : actions_) {
    FiniteTimeAction* r = a->reverse();
    if (!r) return nullptr;
    // For children of 1 s and 3 s the gaps are 2 and 0: the first becomes a 2 s delay followed by
    // its reverse, the second is reversed without a delay.
    const double gap = longestFinite_ - a->getDuration();
    if (!endless(a.get()) && gap > kEndSlack)
      r = Sequence::create(DelayTime::create(static_cast<float>(gap)), r);
    reversed.push_back(r);
  }
  return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
  if (running_) stop();
  ActionInterval::startWithTarget(target);
  std::fill(finished_.begin(), finished_.end(), 0);
  std::fill(fed_.begin(), fed_.end(), 0);
  // Set before any child starts, so that a child which stops the spawn from its own start still
  // makes stop() reach the children.
  running_ = true;
  for (auto& a : actions_) {
    a->startWithTarget(target);
    if (!target_) return;
  }
}

void Spawn::stop() {
  if (running_) {
    running_ = false;
    for (std::size_t i = 0; i < actions_.size(); ++i)
      if (!finished_[i]) actions_[i]->stop();
  }
  ActionInterval::stop();
}

bool Spawn::isDone() const { return !firstTick_ && elapsed_ + kEndSlack >= total_; }

void Spawn::step(float dt) { updateTime(advanceClock(elapsed_, firstTick_, dt, total_)); }

void Spawn::update(float t) { updateTime(static_cast<double>(t) * total_); }

void Spawn::updateTime(double time) {
  // Any child may stop the spawn (see Sequence::updateTime): leave when target_ clears.
  // The lists never change once made: their storage is read through pointers.
  const std::size_t n = actions_.size();
  const RefPtr<FiniteTimeAction>* actions = actions_.data();
  char* finished = finished_.data();
  for (std::size_t i = 0; i < n && target_; ++i) {
    if (finished[i]) continue;
    FiniteTimeAction* a = actions[i].get();
    if (endless(a)) {
      // All children start together, so fed_ is measured from the start of the spawn: times 0.5
      // and 0.75 give steps of 0.5 and 0.25.
      const float dt = static_cast<float>(time - fed_[i]);
      fed_[i] = time;
      a->step(dt);
      continue;
    }
    const double d = a->getDuration();
    const bool overshoot = d >= longestFinite_ && time > d + kEndSlack;
    // Testing d <= 0 first finishes instant children on their first pass and keeps the division
    // below away from zero.
    if (d <= 0 || (time + kEndSlack >= d && !overshoot)) {
      a->update(1);
      if (!target_) return;
      // Marked before stop() is called, so a stop of the whole spawn from inside that call skips
      // this child.
      finished[i] = 1;
      a->stop();
    } else {
      a->update(static_cast<float>(time / d));
    }
  }
}

}  // namespace engine
