// TransitionFade: the outgoing scene fades into a flat colour, the incoming
// scene fades out of it. The colour covers the window completely at the half
// of the duration, which is when the scenes change places.
#pragma once

#include "engine/TransitionScene.h"

namespace engine {

class LayerColor;

class TransitionFade : public TransitionScene {
 public:
  static TransitionFade* create(float duration, Scene* in, Color3B color = Color3B::black());
  virtual bool initWithDuration(float duration, Scene* in, Color3B color);
  bool initWithDuration(float duration, Scene* in) override;

  // The veil's current opacity: 0 at both ends, 255 at the half.
  unsigned char getVeilOpacity() const;

 protected:
  TransitionFade() = default;
  float switchPoint() const override { return 0.5f; }
  void progress(float t) override;

 private:
  LayerColor* veil_ = nullptr;  // child
};

}  // namespace engine
