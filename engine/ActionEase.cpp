/*
 * Bends the timing of a wrapped interval action: the ease runs its own clock, and the inner action
 * is moved through update(ease(t)), not through step().
 */
#include "engine/ActionEase.h"

#include "engine/ActionSupport.h"

namespace engine {

bool ActionEase::init(ActionInterval* action, const char* name) {
  if (!action) {
    rejectAction(name, "no action");
    return false;
  }
  if (endless(action)) {
    rejectAction(name, "the action never ends");
    return false;
  }
  inner_ = action;
  return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  // target_ is null once stopped, so a second stop() does not reach the inner action.
  if (target_) inner_->stop();
  ActionInterval::stop();
}

void ActionEase::update(float t) {
  if (target_) inner_->update(ease(t));
}

ActionInterval* ActionEase::reversedInner() const {
  return dynamic_cast<ActionInterval*>(inner_->reverse());
}

}  // namespace engine
