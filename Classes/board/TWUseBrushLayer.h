// TWUseBrushLayer: the brush's show. The board adds it to the effects layer
// (depth 5, tag 1004) when the brush is used: the board is veiled black at
// opacity 190, a brush sweeps over it along a curve for 2 s leaving puffs of
// dust, and every touch is swallowed meanwhile. Half a second in, it asks the
// board to repaint (brushUseAnimate_CallBack); after 2.5 s it shrinks away in
// 0.15 s and removes itself.
#pragma once

#include "engine/Layer.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class TWUseBrushLayer : public engine::Layer {
 public:
  static constexpr int kTag = 1004;
  static constexpr int kZOrder = 5;
  static constexpr unsigned kBatchCapacity = 29;
  static constexpr float kRepaintDelay = 0.5f;
  static constexpr float kShowSeconds = 2.5f;
  static constexpr float kShrinkSeconds = 0.15f;
  static constexpr float kDustInterval = 0.3f;

  // Null when the effect sheet cannot be loaded.
  static TWUseBrushLayer* create();
  bool init() override;

  // A puff of dust, one of three kinds at random, where the brush is now.
  void DutyUpdate(float dt);

  engine::Sprite* getBrushSprite() const { return brushSprite; }
  engine::SpriteBatchNode* getEffectBatch() const { return effectBatch; }

 protected:
  TWUseBrushLayer() = default;

 private:
  engine::Sprite* brushSprite = nullptr;           // child of effectBatch
  engine::SpriteBatchNode* effectBatch = nullptr;  // child
};
