#include "engine/RemoveSelf.h"

#include "engine/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
  auto* a = new RemoveSelf();
  a->cleanup_ = cleanup;
  return autoreleasedIf(a, true);
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
RemoveSelf* RemoveSelf::reverse() const { return clone(); }

void RemoveSelf::update(float) {
  // The removal may stop this action (target_ cleared); the action manager still
  // holds the node until the frame's bookkeeping is done.
  if (Node* node = target_) node->removeFromParent(cleanup_);
}

}  // namespace engine
