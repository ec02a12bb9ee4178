// TWChangeScenes: the short loading scene every change between the main menu
// and the game goes through. It shows the spinning loading picture and, half a
// second later, replaces itself with the scene of its tag:
//   1  the main scene, directly;
//   2  the game scene: the background music stops and the game fades in over 0.5 s.
// A second change asked for while one is loading replaces this scene, and its
// pending change goes with it (the scheduled call dies with the scene), so the
// later request wins.
#pragma once

#include <cstdint>

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class TWChangeScenes : public engine::Layer {
 public:
  static constexpr int kMainSceneTag = 1;
  static constexpr int kGameSceneTag = 2;
  // Seconds the loading scene stays before it hands over.
  static constexpr float kLoadingSeconds = 0.5f;

  // A new scene holding one loading layer for the tag.
  static engine::Scene* scene(int tag);
  static TWChangeScenes* create(int tag);

  using engine::Layer::init;
  virtual bool init(int tag);

  // Replaces the running scene with the tag's scene; an unknown tag is logged
  // and changes nothing.
  void ChaneScene();

  int32_t getSceneTag() const { return sceneTag; }

 protected:
  TWChangeScenes() = default;

 private:
  int32_t sceneTag = 0;
};
