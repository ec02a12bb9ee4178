// Spawn: runs actions together; lasts as long as the longest. Each shorter one is
// finished with update(1) and stopped at its own end time. An endless action
// inside makes the spawn endless. Eased past its ends, the longest actions take
// the overshoot. Children are retained; all start with the spawn, and stopping
// the spawn stops those still running. Running a spawn allocates nothing.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Action.h"

namespace engine {

class Spawn : public ActionInterval {
 public:
  // Null when the list is empty or holds a null (a factory that failed), so a
  // bad part never leaves a hole. The list has no terminator: create(a, b, c).
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  template <class... More>
  static Spawn* create(FiniteTimeAction* first, More*... more) {
    return create({first, static_cast<FiniteTimeAction*>(more)...});
  }
  bool init(FiniteTimeAction* const* actions, std::size_t count);

  Spawn* clone() const override;
  // Each child reversed, the shorter ones delayed so that all end together as
  // they began together; null when one has no reverse.
  Spawn* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override;
  void step(float dt) override;
  void update(float t) override;

  std::size_t getActionCount() const { return actions_.size(); }
  FiniteTimeAction* getAction(std::size_t i) const { return actions_[i].get(); }

 protected:
  Spawn() = default;
  void updateTime(double time);

  std::vector<RefPtr<FiniteTimeAction>> actions_;
  std::vector<char> finished_;
  // Seconds already handed to each endless child through its step.
  std::vector<double> fed_;
  double total_ = 0;
  double longestFinite_ = 0;
  bool running_ = false;
};

}  // namespace engine
