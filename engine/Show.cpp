/*
 * Makes the target node visible on update, whatever the progress value; its reverse is a newly
 * made Hide.
 */
#include "engine/Show.h"

#include "engine/Hide.h"
#include "engine/Node.h"

namespace engine {

Show* Show::create() { return autoreleasedIf(new Show(), true); }

Show* Show::clone() const { return create(); }
FiniteTimeAction* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
  if (target_) target_->setVisible(true);
}

}  // namespace engine
