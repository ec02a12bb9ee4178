/*
 * Turns the time fraction into an index over all loops and shows the matching frame.
 * startWithTarget() finds the sprite and, if the animation asks for it, keeps the frame it shows;
 * update() switches frames; stop() puts the kept frame back and forgets the sprite.
 */
#include "engine/Animate.h"

#include <cmath>
#include <vector>

#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
  Animate* a = new Animate();
  return autoreleasedIf(a, a->initWithAnimation(animation));
}

bool Animate::initWithAnimation(Animation* animation) {
  if (!animation) return false;
  animation_ = animation;
  return initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  if (!sprite_) log("Animate: the target is not a sprite; nothing is shown");
  originalFrame_ = nullptr;
  if (sprite_ && animation_->getRestoreOriginalFrame()) originalFrame_ = sprite_->displayFrame();
  // No index is -1, so the first update of a run sets its frame.
  shown_ = -1;
}

void Animate::update(float t) {
  const std::vector<SpriteFrame*>& frames = animation_->getFrames();
  if (!sprite_ || frames.empty()) return;
  const long perLoop = static_cast<long>(frames.size());
  // Zero loops count as one here: the duration is then 0, the first step passes t = 1, and the
  // last frame is shown.
  const long total =
      perLoop * static_cast<long>(animation_->getLoops() ? animation_->getLoops() : 1);
  // The clock reaches a frame boundary through sums of 1/60 s steps; the small
  // tolerance keeps a frame from starting one step late through rounding.
  long index = static_cast<long>(std::floor(static_cast<double>(t) * total + 1e-4));
  // With 4 frames and 2 loops, total is 8: t = 0.5 gives index 4, frame 0 of the second loop, and
  // t = 1 gives 8, pulled back to 7. An ease may pass t outside [0, 1], so both ends are clamped.
  if (index >= total) index = total - 1;
  if (index < 0) index = 0;
  if (index == shown_) return;
  shown_ = index;
  sprite_->setDisplayFrame(frames[static_cast<size_t>(index % perLoop)]);
}

void Animate::stop() {
  if (sprite_ && originalFrame_) sprite_->setDisplayFrame(originalFrame_.get());
  originalFrame_ = nullptr;
  sprite_ = nullptr;
  ActionInterval::stop();
}

Animate* Animate::clone() const { return create(animation_.get()); }

Animate* Animate::reverse() const {
  const std::vector<SpriteFrame*>& frames = animation_->getFrames();
  std::vector<SpriteFrame*> reversed(frames.rbegin(), frames.rend());
  Animation* a = Animation::createWithSpriteFrames(reversed, animation_->getDelayPerUnit(),
                                                   animation_->getLoops());
  a->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
  return create(a);
}

}  // namespace engine
