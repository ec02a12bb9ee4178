// TWMain: the main scene's root layer: the scrolling background, the best
// score, the coin bar and the main menu layer above them; the screens that
// replace the main menu are added to it. Opens the daily series reward one
// second after it is built while today's reward is due.
#pragma once

#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Scene;
class Ref;
}  // namespace engine

class NRVMenu;
class numLabel;

namespace engine {
class SpriteBatchNode;
}

class TWMain : public engine::Layer {
 public:
  // A new scene holding one TWMain.
  static engine::Scene* scene();
  static TWMain* create();

  // The sprite sheets and pictures the main scene loads as it is built (its
  // background map's too) and as its shops open, for a host that prepares
  // them ahead: the window does, during the logo.
  static const std::vector<std::string>& preparedSheets();
  static const std::vector<std::string>& preparedPictures();
  bool init() override;
  ~TWMain() override;

  // The more-games button (also pressed by the prop shop on the live main scene).
  void buyCoinButton_CallBack(engine::Ref* sender);
  // Opens the daily series reward over the main scene (z-order 8).
  void seriesLogin_CallBack(float dt);

  // The coin bar's number; the screens that pay or charge coins refresh it.
  numLabel* getCoinLabel() const { return coinLabel; }
  // The lowest point of what stays at the top of every main-scene screen (the
  // coin bar, the best-score plate and its number): a screen's title goes below it.
  float getTopBarsBottom() const { return topBarsBottom; }
  // The live main scene's coin label shows `coins` (nothing happens when no
  // main scene is up).
  static void showCoins(int coins);
  // Where a coin flying to the coin label ends, in world space: 20 points left
  // of its number, or the top of the window when no main scene is up.
  static engine::Vec2 coinFlightTarget();
  // A coin's flight from where it stands to that target, `space` being the
  // node it is drawn in: kCoinFlyTime on the way, then kCoinFadeTime growing
  // and fading out as it lands.
  static constexpr float kCoinFlyTime = 0.85f;
  static constexpr float kCoinFadeTime = 0.5f;
  static engine::FiniteTimeAction* coinFlight(const engine::Node* space);

 protected:
  TWMain() = default;

 private:
  engine::SpriteBatchNode* batch = nullptr;  // child
  numLabel* coinLabel = nullptr;             // child
  NRVMenu* menu = nullptr;                   // child: the more-games button
  float topBarsBottom = 0;                   // see getTopBarsBottom
};
