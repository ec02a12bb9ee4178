// Role8LuckyLayer: hero 8's opening before every level. A magic wand sweeps
// across the darkened screen trailing sparkling stars; play starts when it has
// left the screen. The layer blocks every touch below it while it lives (a
// black veil and a touch eater behind everything else) and adds four sparkles
// behind the wand every 0.07 s. The sparkles live in the layer's own batch of
// "effect.pvr.ccz" (frames of the effects layer's sheet "effect.plist"), so
// removing the layer takes them, and its sparkle schedule, with it.
//
// The game scene adds it at depth 8 with tag 1005 and moves the wand: either
// itself through getWand(), or with flyWand(), which runs the usual 2.5 s
// Bézier path across the middle of the screen and calls back on arrival. The
// opening draws no prize and changes no figure; it only delays play.
#pragma once

#include <functional>

#include "engine/Layer.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class Role8LuckyLayer : public engine::Layer {
 public:
  static constexpr float kSparkleInterval = 0.07f;
  static constexpr int kSparklesPerTick = 4;
  static constexpr float kFlightTime = 2.5f;
  static constexpr unsigned char kVeilOpacity = 190;
  static constexpr int kVeilDepth = -3;
  static constexpr int kSparkleDepth = -1;
  static constexpr unsigned kBatchCapacity = 29;
  // Tag of the wand's flight action, for a caller that needs to stop it.
  static constexpr int kFlightTag = 0x8A1D;

  // The veil, the touch eater, the batch with the wand just outside the
  // bottom-left corner, and the sparkles from now on. Null when the effects
  // sheet or its texture is missing.
  static Role8LuckyLayer* create();
  bool init() override;

  // Four sparkles behind the wand's tip (scheduled every 0.07 s).
  void loopEffect(float dt);

  // Runs the wand along a cubic Bézier in 2.5 s, control points (0, H/2) and
  // (W, H/2), to (1.1 W, H/2), then calls arrived (may be empty). The caller
  // removes the layer, usually from arrived.
  void flyWand(std::function<void()> arrived);

  engine::Sprite* getWand() const { return wand; }
  engine::SpriteBatchNode* getBatch() const { return batch; }

 protected:
  Role8LuckyLayer() = default;

 private:
  void addSparkle();

  engine::SpriteBatchNode* batch = nullptr;  // child of the layer
  engine::Sprite* wand = nullptr;            // child of batch
};
