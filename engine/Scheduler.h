// Scheduler: every timed call of the game runs here, on the director's clock.
// Per target: repeating calls (interval, number of calls, first delay), one-shot
// calls, and a per-frame update. Targets are retained while they have anything
// scheduled. Scheduling and unscheduling from inside a call are safe: a call
// added during a tick first runs on the next tick; a removed call never runs again.
// Steady-state ticks allocate nothing.
#pragma once

#include <climits>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
 public:
  using Call = std::function<void(float)>;
  static constexpr unsigned kForever = UINT_MAX;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls fn every `interval` seconds (0: every frame). The first call comes
  // `delay` seconds after scheduling when delay > 0, else `interval` seconds
  // after (the next frame for interval 0). `calls` is how many times it runs in
  // all (kForever: until unscheduled). Scheduling an existing key of the same
  // target replaces its interval and keeps its elapsed time.
  void schedule(Ref* target, const std::string& key, Call fn, float interval,
                unsigned calls = kForever, float delay = 0.f, bool paused = false);
  // One call after `delay` seconds.
  void scheduleOnce(Ref* target, const std::string& key, Call fn, float delay, bool paused = false);
  void unschedule(Ref* target, const std::string& key);
  bool isScheduled(const Ref* target, const std::string& key) const;

  // Per-frame update, called before the interval timers of each frame.
  void scheduleUpdate(Ref* target, Call fn, bool paused = false);
  void unscheduleUpdate(Ref* target);

  // Removes every timer and the update of the target.
  void unscheduleAllForTarget(Ref* target);
  void unscheduleAll();

  void pauseTarget(Ref* target);
  void resumeTarget(Ref* target);
  bool isTargetPaused(const Ref* target) const;

  // Thread-safe: queues fn to run on the main thread at the start of the next tick.
  void performInMainThread(std::function<void()> fn);
  // Thread-safe: true while functions queued that way wait for the next tick.
  bool hasMainThreadCalls() const;

  // One frame: pending main-thread functions, updates, then timers.
  void update(float dt);

  void setTimeScale(float s) { timeScale_ = s; }
  float timeScale() const { return timeScale_; }

 private:
  struct Timer {
    Ref* target = nullptr;
    std::string key;
    Call fn;
    float interval = 0;
    unsigned callsLeft = kForever;
    float delay = 0;
    double elapsed = 0;
    bool delayDone = false;
    bool removed = false;
    bool isUpdate = false;
  };
  struct TargetState {
    Ref* target;
    bool paused;
    int entries;  // live timers + update, for retain bookkeeping
  };

  Timer* find(const Ref* target, const std::string& key, bool isUpdate);
  TargetState* state(const Ref* target);
  TargetState& ensureState(Ref* target, bool paused);
  void addEntry(Ref* target, bool paused);
  void dropEntry(Timer& t);
  void purge();
  void replaceCall(Timer& t, Call fn);
  void call(Timer& t, float dt);

  std::vector<Timer*> timers_;  // in scheduling order; updates come first within a tick
  std::vector<Timer*> added_;   // scheduled during a tick; joined at its end
  std::vector<TargetState> targets_;
  std::vector<Ref*> toRelease_;
  Timer* current_ = nullptr;  // the timer whose call is running
  Call pendingFn_;
  bool ticking_ = false;
  bool dirty_ = false;
  float timeScale_ = 1.f;

  mutable std::mutex mainThreadMutex_;
  std::vector<std::function<void()>> mainThreadQueue_;
  std::vector<std::function<void()>> mainThreadRunning_;
};

}  // namespace engine
