/*
 * Makes the target invisible when updated, whatever the time value; without a target the update
 * does nothing.
 */
#include "engine/Hide.h"

#include "engine/Node.h"
#include "engine/Show.h"

namespace engine {

Hide* Hide::create() { return autoreleasedIf(new Hide(), true); }

Hide* Hide::clone() const { return create(); }
FiniteTimeAction* Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

}  // namespace engine
