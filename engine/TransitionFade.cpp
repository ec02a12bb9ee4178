/*
 * Lays a LayerColor child over the transition and drives its opacity from progress;
 * TransitionScene supplies the timing and the scene change.
 */
#include "engine/TransitionFade.h"

#include <cmath>

#include "engine/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* in, Color3B color) {
  TransitionFade* t = new TransitionFade();
  return autoreleasedIf(t, t->initWithDuration(duration, in, color));
}

bool TransitionFade::initWithDuration(float duration, Scene* in) {
  return initWithDuration(duration, in, Color3B::black());
}

bool TransitionFade::initWithDuration(float duration, Scene* in, Color3B color) {
  if (!TransitionScene::initWithDuration(duration, in)) return false;
  veil_ = LayerColor::create(Color4B(color.r, color.g, color.b, 0));
  // progress uses veil_ without a check, so init has to fail when there is none.
  if (!veil_) return false;
  addChild(veil_);
  return true;
}

void TransitionFade::progress(float t) {
  // Up to opaque over the first half, back to clear over the second.
  const float f = t < 0.5f ? 2 * t : 2 * (1 - t);
  // t = 0.25 gives f = 0.5, and 127.5 rounds to 128; t = 0.75 gives the same on the way down.
  veil_->setOpacity(static_cast<unsigned char>(std::lround(255 * f)));
}

unsigned char TransitionFade::getVeilOpacity() const { return veil_ ? veil_->getOpacity() : 0; }

}  // namespace engine
