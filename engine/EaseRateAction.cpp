#include "engine/EaseRateAction.h"

#include "engine/ActionSupport.h"

namespace engine {

// The negated comparison also catches NaN, which a plain rate <= 0 would let through. The rate is
// checked before the action.
bool EaseRateAction::init(ActionInterval* action, float rate, const char* name) {
  if (!(rate > 0) || !std::isfinite(rate)) {
    rejectAction(name, "bad rate");
    return false;
  }
  rate_ = rate;
  return ActionEase::init(action, name);
}

}  // namespace engine
