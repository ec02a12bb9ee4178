/*
 * Runs timed callbacks once per update, in a fixed order: queued main-thread functions, per-frame
 * updates, interval timers. Timers are heap objects held in timers_; those scheduled during a tick
 * wait in added_. Removing one only marks it, and purge deletes it and releases its target after
 * the loop, so calls can change the schedule while it is being walked. targets_ holds the pause
 * state and a count of live entries per target, which decides when the target is retained and
 * released. Only the main-thread queue is guarded by a lock.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Ref.h"

namespace engine {

namespace {
// Frames of 1/60 s add up to 0.9999999 rather than 1; a timer due within this
// margin fires on this frame, so a 1 s timer fires on the 60th frame.
constexpr double kEpsilon = 1e-6;
}  // namespace

Scheduler::Scheduler() {
  timers_.reserve(64);
  added_.reserve(16);
  targets_.reserve(64);
}

Scheduler::~Scheduler() {
  unscheduleAll();
  purge();
}

Scheduler::TargetState* Scheduler::state(const Ref* target) {
  for (auto& s : targets_)
    if (s.target == target) return &s;
  return nullptr;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
  for (auto& s : targets_)
    if (s.target == target) return s.paused;
  return false;
}

// paused counts only for a target not yet listed; a listed one keeps its state. The reference is
// valid until targets_ next grows or shrinks.
Scheduler::TargetState& Scheduler::ensureState(Ref* target, bool paused) {
  if (TargetState* s = state(target)) return *s;
  targets_.push_back({target, paused, 0});
  return targets_.back();
}

void Scheduler::addEntry(Ref* target, bool paused) {
  TargetState& s = ensureState(target, paused);
  // One retain covers all entries of a target: the first one takes it, and dropEntry queues the
  // matching release when the count returns to 0.
  if (s.entries++ == 0) target->retain();
}

void Scheduler::dropEntry(Timer& t) {
  if (t.removed) return;
  t.removed = true;
  dirty_ = true;
  TargetState* s = state(t.target);
  if (s && --s->entries == 0) {
    // Released after the tick, so a target may unschedule itself from its own call.
    toRelease_.push_back(t.target);
  }
}

// Removed timers stay in the lists until purge, so they are skipped here and a key can be
// scheduled again at once.
Scheduler::Timer* Scheduler::find(const Ref* target, const std::string& key, bool isUpdate) {
  for (auto* list : {&timers_, &added_})
    for (Timer* t : *list)
      if (!t->removed && t->target == target && t->isUpdate == isUpdate && t->key == key) return t;
  return nullptr;
}

void Scheduler::schedule(Ref* target, const std::string& key, Call fn, float interval,
                         unsigned calls, float delay, bool paused) {
  if (!target || calls == 0) return;
  if (Timer* t = find(target, key, false)) {
    // A known key also takes the new call count; delay and paused are not applied, and the place
    // in the order stays.
    t->interval = interval;
    t->callsLeft = calls;
    replaceCall(*t, std::move(fn));
    return;
  }
  auto* t = new Timer();
  t->target = target;
  t->key = key;
  t->fn = std::move(fn);
  t->interval = interval;
  t->callsLeft = calls;
  t->delay = delay;
  t->delayDone = delay <= 0;
  addEntry(target, paused);
  (ticking_ ? added_ : timers_).push_back(t);
}

void Scheduler::scheduleOnce(Ref* target, const std::string& key, Call fn, float delay,
                             bool paused) {
  // A one-shot is a timer that waits its delay and runs once.
  if (Timer* t = find(target, key, false)) dropEntry(*t);
  // With the old timer dropped, this makes a new one whose wait starts from zero. A delay of 0 or
  // less fires on the next pass over the timers.
  schedule(target, key, std::move(fn), 0.f, 1, delay > 0 ? delay : 0.f, paused);
}

void Scheduler::replaceCall(Timer& t, Call fn) {
  // The running call must not be destroyed under its own feet: a call that
  // reschedules its own key gets its new function after it returns.
  if (&t == current_)
    pendingFn_ = std::move(fn);
  else
    t.fn = std::move(fn);
}

void Scheduler::unschedule(Ref* target, const std::string& key) {
  if (Timer* t = find(target, key, false)) dropEntry(*t);
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
  for (auto* list : {&timers_, &added_})
    for (Timer* t : *list)
      if (!t->removed && t->target == target && !t->isUpdate && t->key == key) return true;
  return false;
}

void Scheduler::scheduleUpdate(Ref* target, Call fn, bool paused) {
  if (!target) return;
  if (Timer* t = find(target, std::string(), true)) {
    replaceCall(*t, std::move(fn));
    return;
  }
  auto* t = new Timer();
  t->target = target;
  t->fn = std::move(fn);
  t->isUpdate = true;
  t->delayDone = true;
  addEntry(target, paused);
  (ticking_ ? added_ : timers_).push_back(t);
}

void Scheduler::unscheduleUpdate(Ref* target) {
  if (Timer* t = find(target, std::string(), true)) dropEntry(*t);
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
  // dropEntry leaves both lists as they are, so this can run from inside a call.
  for (auto* list : {&timers_, &added_})
    for (Timer* t : *list)
      if (t->target == target) dropEntry(*t);
}

void Scheduler::unscheduleAll() {
  for (auto* list : {&timers_, &added_})
    for (Timer* t : *list) dropEntry(*t);
}

void Scheduler::pauseTarget(Ref* target) {
  // Kept even with nothing scheduled, so that calls scheduled later wait too.
  if (target) ensureState(target, true).paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
  for (auto it = targets_.begin(); it != targets_.end(); ++it) {
    if (it->target != target) continue;
    if (it->entries == 0)
      targets_.erase(it);
    else
      it->paused = false;
    return;
  }
}

void Scheduler::performInMainThread(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mainThreadMutex_);
  mainThreadQueue_.push_back(std::move(fn));
}

bool Scheduler::hasMainThreadCalls() const {
  std::lock_guard<std::mutex> lock(mainThreadMutex_);
  return !mainThreadQueue_.empty();
}

void Scheduler::purge() {
  if (dirty_) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](Timer* t) {
                                   if (!t->removed) return false;
                                   delete t;
                                   return true;
                                 }),
                  timers_.end());
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](const TargetState& s) { return s.entries == 0 && !s.paused; }),
                   targets_.end());
    dirty_ = false;
  }
  // Releasing may destroy a target whose destructor unschedules; keep draining.
  while (!toRelease_.empty()) {
    Ref* r = toRelease_.back();
    toRelease_.pop_back();
    r->release();
  }
}

void Scheduler::call(Timer& t, float dt) {
  Timer* outer = current_;
  current_ = &t;
  t.fn(dt);
  current_ = outer;
  if (pendingFn_) {
    t.fn = std::move(pendingFn_);
    pendingFn_ = nullptr;
  }
}

void Scheduler::update(float dt) {
  dt *= timeScale_;
  {
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    // Swapped under the lock but run without it, so a function may queue another, which waits for
    // the next tick; the two vectors also trade buffers and keep their capacity.
    mainThreadRunning_.swap(mainThreadQueue_);
  }
  // ticking_ is still false here, so timers these functions schedule join timers_ directly and
  // take part in this tick.
  for (auto& fn : mainThreadRunning_) fn();
  mainThreadRunning_.clear();

  ticking_ = true;
  // Per-frame updates first, then the interval timers, each in scheduling order.
  for (int pass = 0; pass < 2; ++pass) {
    const bool wantUpdate = pass == 0;
    // timers_ neither grows nor shrinks during the loop, since additions go to added_ and
    // deletions wait for purge, so indexes and pointers stay valid.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
      Timer* t = timers_[i];
      if (t->removed || t->isUpdate != wantUpdate || isTargetPaused(t->target)) continue;
      if (t->isUpdate) {
        call(*t, dt);
        continue;
      }
      t->elapsed += dt;
      if (!t->delayDone) {
        if (t->elapsed + kEpsilon < t->delay) continue;
        t->elapsed -= t->delay;
        t->delayDone = true;
      } else if (t->elapsed + kEpsilon < t->interval) {
        continue;
      } else {
        // Takes off one interval per tick, so a long frame is caught up one call at a time:
        // interval 0.1 and elapsed 0.35 fires once and leaves 0.25 for later ticks.
        t->elapsed = t->interval > 0 ? t->elapsed - t->interval : 0;
      }
      // Firing within kEpsilon of the due time can leave a tiny negative rest.
      if (t->elapsed < 0) t->elapsed = 0;
      if (t->callsLeft != kForever && --t->callsLeft == 0) {
        // Mark done before the call, so the call may schedule the same key afresh.
        Call fn = std::move(t->fn);
        dropEntry(*t);
        fn(t->interval > 0 ? t->interval : dt);
      } else {
        call(*t, t->interval > 0 ? t->interval : dt);
      }
    }
  }
  ticking_ = false;
  for (Timer* t : added_) timers_.push_back(t);
  added_.clear();
  purge();
}

}  // namespace engine
