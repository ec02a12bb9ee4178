#include "engine/CallFunc.h"

#include "engine/ActionSupport.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
  if (!fn) return rejectAction("CallFunc", "empty function");
  auto* a = new CallFunc();
  a->fn_ = std::move(fn);
  return autoreleasedIf(a, true);
}

CallFunc* CallFunc::clone() const { return create(fn_); }
CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float) {
  // Held for the call: the call may stop the action that holds the last reference.
  RefPtr<CallFunc> keep(this);
  fn_();
}

}  // namespace engine
