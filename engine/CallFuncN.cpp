#include "engine/CallFuncN.h"

#include "engine/ActionSupport.h"
#include "engine/Node.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
  if (!fn) return rejectAction("CallFuncN", "empty function");
  auto* a = new CallFuncN();
  a->fn_ = std::move(fn);
  return autoreleasedIf(a, true);
}

CallFuncN* CallFuncN::clone() const { return create(fn_); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

void CallFuncN::update(float) {
  if (!target_) return;
  // Both held for the call: it may stop this action or remove the node.
  RefPtr<CallFuncN> keep(this);
  RefPtr<Node> node(target_);
  fn_(node.get());
}

}  // namespace engine
