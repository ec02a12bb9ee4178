// TWMapLayer: the animated night sky behind the game scene and the main menu.
// A full-screen picture, a turning moon, a fading horizon, three bands of wide
// clouds and six single clouds drifting left and wrapping around, and ten
// twinkling stars. No game logic. The clouds move a fixed step per frame, not
// per second, and pausing the game leaves them moving.
#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class TWMapLayer : public engine::Layer {
 public:
  static constexpr int kBandCount = 3;
  static constexpr int kCloudCount = 6;
  static constexpr int kStarCount = 10;

  // Registers itself as the controller's background.
  static TWMapLayer* create();
  bool init() override;
  ~TWMapLayer() override;

  // Every frame: the clouds drift and wrap.
  void moveUpdate(float dt);

  // The sky keeps drifting through a paused game.
  void pause() {}
  void resume() {}

  // Band b (0..2) holds two sprites; the cloud list six.
  const std::vector<engine::RefPtr<engine::Sprite>>& getBand(int b) const;
  const std::vector<engine::RefPtr<engine::Sprite>>& getClouds() const { return clouds; }
  float getBaseSpeed() const { return baseSpeed; }

  // The step of one frame for band b and for cloud k.
  float bandStep(int b) const;
  float cloudStep(int k) const;

 protected:
  TWMapLayer() = default;

 private:
  std::vector<engine::RefPtr<engine::Sprite>> bands[kBandCount];
  std::vector<engine::RefPtr<engine::Sprite>> clouds;
  engine::SpriteBatchNode* mapBatch = nullptr;
  float baseSpeed = 2.0f;
};
