// Animate: plays an Animation on a sprite. Frame i of n shows from i × delay
// into each loop; the action lasts frames × delay × loops. Steps only switch
// the sprite's frame when the index changes and allocate nothing. When the
// animation says so, the sprite's earlier frame is put back at stop.
#pragma once

#include "engine/Action.h"
#include "engine/Ref.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
 public:
  // Null for a null animation.
  static Animate* create(Animation* animation);
  bool initWithAnimation(Animation* animation);

  Animation* getAnimation() const { return animation_.get(); }

  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Animate* clone() const override;
  // The frames in reverse order.
  Animate* reverse() const override;

 private:
  Animate() = default;

  RefPtr<Animation> animation_;
  RefPtr<SpriteFrame> originalFrame_;
  Sprite* sprite_ = nullptr;  // the target, kept alive by the action manager
  long shown_ = -1;           // index into the whole run (loops included) last shown
};

}  // namespace engine
