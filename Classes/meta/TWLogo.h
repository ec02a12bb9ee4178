// TWLogo: the first scene. It writes what a new player starts with, sends the
// request of the remote configuration, and slides the studio logo across a
// white screen in about five seconds (in with a bounce, a pause, out to the
// right) with a sound on each entrance; then the main scene takes over, not
// waiting for the configuration's answer.
#pragma once

#include "engine/Layer.h"

namespace engine {
class HttpClient;
class HttpResponse;
class Node;
class Scene;
class Sprite;
}  // namespace engine

class TWLogo : public engine::Layer {
 public:
  // Seconds from the logo's start to the main scene: 1 + 1 + 2 + 1.
  static constexpr float kSeconds = 5.0f;
  // The colour under the logo, the whole screen's; a host shows it from the
  // moment its window opens.
  static constexpr engine::Color4B kBackground{255, 255, 255, 255};

  // A new scene holding one TWLogo.
  static engine::Scene* scene();
  static TWLogo* create();
  bool init() override;
  ~TWLogo() override;

  // The first call plays the logo's sound, every later one the menu click.
  void playSound_CallBack();
  // Replaces the running scene with the main scene.
  void playLogoFinished(engine::Node* sender);
  // The answer to the configuration request (the server's switch and clock).
  void getConfCallBack(engine::HttpClient* sender, engine::HttpResponse* response);

  int getSoundStep() const { return soundStep; }
  engine::Sprite* getLogo() const { return logo; }

 protected:
  // The first-run defaults are written when the logo is made.
  TWLogo();

 private:
  // Where the configuration request leaves.
  void requestConfiguration();

  int soundStep = 0;
  engine::Sprite* logo = nullptr;  // child
};
