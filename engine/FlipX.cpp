/*
 * Sets a fixed mirror state on the target sprite and ignores the time passed to update. Running it
 * twice changes nothing more, and reverse sets the opposite state rather than restoring the
 * earlier one.
 */
#include "engine/FlipX.h"

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flip) {
  FlipX* a = new FlipX();
  return autoreleasedIf(a, a->initWithFlipX(flip));
}

bool FlipX::initWithFlipX(bool flip) {
  flip_ = flip;
  return true;
}

void FlipX::update(float) {
  if (auto* sprite = dynamic_cast<Sprite*>(target_))
    sprite->setFlipX(flip_);
  else
    log("FlipX: the target is not a sprite");
}

FlipX* FlipX::clone() const { return create(flip_); }

FlipX* FlipX::reverse() const { return create(!flip_); }

}  // namespace engine
