/*
 * Flips the target's visible flag on each update; since a second flip undoes the first, the
 * reverse is simply another toggle.
 */
#include "engine/ToggleVisibility.h"

#include "engine/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create() {
  return autoreleasedIf(new ToggleVisibility(), true);
}

ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

void ToggleVisibility::update(float) {
  if (target_) target_->setVisible(!target_->isVisible());
}

}  // namespace engine
