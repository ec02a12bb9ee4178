/*
 * Stores a function and a raw pointer, and passes both the node and that pointer to the function
 * on update.
 */
#include "engine/CallFuncND.h"

#include "engine/ActionSupport.h"
#include "engine/Node.h"

namespace engine {

CallFuncND* CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
  if (!fn) return rejectAction("CallFuncND", "empty function");
  auto* a = new CallFuncND();
  a->fn_ = std::move(fn);
  a->data_ = data;
  return autoreleasedIf(a, true);
}

// The copy carries the same pointer, so the data must outlive copies too.
CallFuncND* CallFuncND::clone() const { return create(fn_, data_); }
CallFuncND* CallFuncND::reverse() const { return clone(); }

void CallFuncND::update(float) {
  if (!target_) return;
  // The call may drop the last reference to this action or the node.
  RefPtr<CallFuncND> keep(this);
  RefPtr<Node> node(target_);
  fn_(node.get(), data_);
}

}  // namespace engine
