// Action: the base of every timed change of a node (moves, fades, sequences...).
// The action manager calls step(dt) once a frame; an interval action turns its
// elapsed time into t = min(1, elapsed / duration) and calls update(t). Instant
// actions act in their first step. An action object runs once; run a clone()
// to run the same change again.
#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  virtual Action* clone() const = 0;
  // Called by the action manager when the action starts on a target.
  virtual void startWithTarget(Node* target);
  // Called when the action is removed, finished or not.
  virtual void stop();
  virtual bool isDone() const { return true; }
  virtual void step(float dt) = 0;
  // t in [0, 1] (eased actions may pass values outside it).
  virtual void update(float t) { (void)t; }

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  void setTarget(Node* t) { target_ = t; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidTag;
};

// An action that knows how long it lasts.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }
  FiniteTimeAction* clone() const override = 0;
  // The opposite change, where one exists; null otherwise.
  virtual FiniteTimeAction* reverse() const { return nullptr; }

 protected:
  float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
 public:
  bool initWithDuration(float d);
  void startWithTarget(Node* target) override;
  bool isDone() const override;
  void step(float dt) override;
  float getElapsed() const { return static_cast<float>(elapsed_); }
  ActionInterval* clone() const override = 0;
  // For a repeat whose rounds are much shorter than a frame: plays `rounds`
  // whole rounds at once, leaving the target as `rounds` times update(1),
  // stop() and startWithTarget() on the running target. False, with nothing
  // done, where the action cannot; the repeat then plays each round.
  virtual bool playWholeRounds(long rounds) {
    (void)rounds;
    return false;
  }

 protected:
  double elapsed_ = 0;
  bool firstTick_ = true;
};

class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  ActionInstant* clone() const override = 0;

 protected:
  bool done_ = false;
};

}  // namespace engine
