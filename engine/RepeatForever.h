// RepeatForever: runs an action over and over; never done. Time that passes the
// end of a round goes on into the next one, so the rounds keep their rhythm
// however the frames fall. The inner action is restarted with startWithTarget
// for each round (no copies), retained, and stopped with the repeat. Its
// duration is infinite, which is how a Sequence or Spawn knows it never ends.
#pragma once

#include "engine/Action.h"

namespace engine {

class RepeatForever : public ActionInterval {
 public:
  // Null for a null or endless action.
  static RepeatForever* create(ActionInterval* action);
  bool init(ActionInterval* action);

  RepeatForever* clone() const override;
  RepeatForever* reverse() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  void step(float dt) override;
  // A fraction of forever means nothing; the repeat runs on its steps alone.
  void update(float t) override { (void)t; }

  ActionInterval* getInnerAction() const { return inner_.get(); }

 protected:
  RepeatForever() = default;
  RefPtr<ActionInterval> inner_;
  // Seconds into the current round.
  double roundTime_ = 0;
};

}  // namespace engine
