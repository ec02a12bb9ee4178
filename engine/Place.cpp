/*
 * Assigns the stored position on every update whatever the progress value, and does nothing
 * without a target.
 */
#include "engine/Place.h"

#include "engine/Node.h"

namespace engine {

Place* Place::create(Vec2 position) {
  auto* a = new Place();
  a->position_ = position;
  return autoreleasedIf(a, true);
}

Place* Place::clone() const { return create(position_); }

void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

}  // namespace engine
