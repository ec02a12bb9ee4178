// Repeat: runs an action a number of times; lasts times × its duration.
// The inner action is restarted with startWithTarget for each round (so a By
// action goes on from where the last round left the node), and a frame that
// passes the end of a round finishes it and gives the rest of the frame to the
// next. The inner action is retained; stopping the repeat stops it.
#pragma once

#include "engine/Action.h"

namespace engine {

class Repeat : public ActionInterval {
 public:
  // Null for a null or endless action, or zero times.
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);

  Repeat* clone() const override;
  Repeat* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override;
  void step(float dt) override;
  void update(float t) override;

  FiniteTimeAction* getInnerAction() const { return inner_.get(); }
  unsigned getTimes() const { return times_; }
  // Rounds finished so far.
  unsigned getRound() const { return round_; }

 protected:
  Repeat() = default;
  void updateTime(double time);

  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 1;
  unsigned round_ = 0;
  bool innerRunning_ = false;
  double total_ = 0;
};

}  // namespace engine
