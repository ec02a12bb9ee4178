// Sequence: runs actions one after another; lasts the sum of their durations.
//
// Time is kept in seconds, not fractions: when a frame passes the end of the
// current action, that action is finished with update(1) and stopped, the next
// one starts and gets the rest of the frame, so an instant action fires in the
// very frame the one before it ends, and several short actions can complete
// within one long frame. An endless action inside (RepeatForever) makes the
// sequence endless: nothing after it is ever reached.
//
// Eased, the sequence moves forward only: a curve that swings back (bounce,
// back) swings the action it is in, and one that overshoots the ends drives the
// first or last action beyond its own ends.
//
// Children are retained and started when reached; stopping the sequence stops
// the running one. Running a sequence allocates nothing.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Action.h"

namespace engine {

class Sequence : public ActionInterval {
 public:
  // Null when the list is empty or holds a null (a factory that failed), so a
  // bad part never leaves a hole. The list has no terminator: create(a, b, c).
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  template <class... More>
  static Sequence* create(FiniteTimeAction* first, More*... more) {
    return create({first, static_cast<FiniteTimeAction*>(more)...});
  }
  bool init(FiniteTimeAction* const* actions, std::size_t count);

  Sequence* clone() const override;
  // The children reversed, in reverse order; null when one has no reverse.
  Sequence* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override;
  void step(float dt) override;
  void update(float t) override;

  std::size_t getActionCount() const { return actions_.size(); }
  FiniteTimeAction* getAction(std::size_t i) const { return actions_[i].get(); }

 protected:
  Sequence() = default;
  // Shows the sequence `time` seconds after its start.
  void updateTime(double time);

  std::vector<RefPtr<FiniteTimeAction>> actions_;
  // ends_[i]: seconds from the start at which action i ends.
  std::vector<double> ends_;
  double total_ = 0;
  std::size_t current_ = 0;
  bool currentStarted_ = false;
  // Seconds already handed to an endless current action through its step.
  double fed_ = 0;
};

}  // namespace engine
