// seriesLoginLayer: the seven-day login series over the main scene. Seven day
// slots with their coins (the days already paid marked as got, the days to
// come closed), and a pulsing take button that pays today's coins, marks the
// slot, flies a coin to the main scene's coin label and closes the screen.
// Everything below is blocked while it is up.
//
// The main scene opens it one second after it is built while today's reward
// is due. The rules (the coins of each day, the slot offered, the take) are
// SeriesRules'. Loads "ui_roleBoard.plist"; the destructor drops its frames
// and the texture "ui_roleBoard.pvr.ccz".
#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/SheetHold.h"
#include "frame/BackHandler.h"

namespace engine {
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
}  // namespace engine

class NRVEatMenu;

class seriesLoginLayer : public engine::Layer, public BackHandler {
 public:
  // Where the main scene puts it.
  static constexpr int kZOrder = 8;
  // The take button, for scripts (tapnode 1501).
  static constexpr int kTagTakeButton = 1501;
  static constexpr int kTagFlyingCoin = 1502;
  static constexpr float kCloseTime = 0.2f;

  static seriesLoginLayer* create();
  bool init() override;
  ~seriesLoginLayer() override;
  // A coin still in flight when the screen goes: the coin label shows its
  // total at once, so it never stays behind the stored coins.
  void onExit() override;

  // The take button: pays today's coins once and closes the screen.
  void getRewardButton_CallBack(engine::Ref* sender);
  // The end of the coin's flight: the coin label shows coinTotal, the layer closes.
  void playAnimate_CallBack(engine::Node* node, int coinTotal);

  // Today's slot 0..6 (TWDay as read at creation).
  int getDay() const { return day; }
  // True once the take button paid today's reward.
  bool isTaken() const { return taken; }
  int getRewardKind() const { return rewardKind; }
  // Back: nothing until today's reward is taken (the screen has no other
  // way out); once it is, the screen closes at once.
  void backPressed() override;

  NRVEatMenu* getMenu() const { return menu; }
  engine::Sprite* getBoard() const { return board; }
  engine::MenuItemSprite* getTakeButton() const { return takeButton; }

 protected:
  seriesLoginLayer() = default;

 private:
  // The sheets this screen draws from, let go when it goes.
  engine::SheetHold sheets;
  void closeLayer();

  int day = 0;
  int rewardKind = 0;
  // The total a flying coin carries to the coin label, -1 when none flies.
  int coinInFlight = -1;
  bool taken = false;
  bool closing = false;
  NRVEatMenu* menu = nullptr;                    // child of panel
  engine::Sprite* panel = nullptr;               // child
  engine::Sprite* board = nullptr;               // child of panel
  engine::MenuItemSprite* takeButton = nullptr;  // child of menu
};
