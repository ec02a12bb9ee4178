// ActionEase: the base of the easings. Wraps an interval action, lasts as long,
// and hands it ease(t) instead of t. The curves live in Easing.h. The inner
// action is retained, started and stopped with the ease.
#pragma once

#include "engine/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
 public:
  // False (with a log line naming `name`) for a null or endless action.
  bool init(ActionInterval* action, const char* name);

  ActionInterval* getInnerAction() const { return inner_.get(); }
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  ActionEase* clone() const override = 0;

  virtual float ease(float t) const = 0;

 protected:
  ActionEase() = default;
  // The inner action's reverse as an interval action, or null.
  ActionInterval* reversedInner() const;

  RefPtr<ActionInterval> inner_;
};

}  // namespace engine
