// TWGameOverLayer: the modal screen of a failed level. It records the run in
// the local top-ten board, offers one revive per game for 1000 coins (free for
// hero 7) while two bombs count down 3, 2, 1, 0 at 1.5 s steps, and otherwise
// counts up the level, the score and the coins won, pays those coins, raises
// the day's missions and ends with a restart button back to the main menu.
//
// The game scene adds it (depth 7, tag 1016) after the unpass banner; its
// figures come from the game scene through TWGameController. It swallows
// every touch beneath it; its own touch handler (INT_MIN + 1, registered after
// the blocker, so asked first) is on only while the statistics count up, and
// a touch then skips to the end of the count.
//
// Frames: "ui_gameover.plist" (loaded here and dropped again with its texture
// when the layer goes), "ui_game.plist" for the two buttons, "effect.plist"
// for the explosions, "num.plist" for the price and the coins won, and
// "people_animate.plist" for the hero figure (all loaded by the game scene).
#pragma once

#include <string>

#include "engine/Layer.h"
#include "engine/SheetHold.h"
#include "frame/BackHandler.h"
#include "rules/ShopTables.h"

namespace engine {
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
class SpriteBatchNode;
}  // namespace engine

class NRVEatMenu;
class TWBaseRole;
class numLabel;

class TWGameOverLayer : public engine::Layer, public BackHandler {
 public:
  // ---- Depths and tags ------------------------------------------------------
  static constexpr int kZVeil = 0;
  static constexpr int kZBatch = 2;
  static constexpr int kZHero = 3;
  static constexpr int kZLabels = 3;
  static constexpr int kZMenu = 4;
  static constexpr int kZExplosion = 5;
  // In the batch.
  static constexpr int kZPanel = 0;
  static constexpr int kZTitle = 1;
  static constexpr int kZBomb = 3;
  static constexpr int kZStatistics = 4;
  static constexpr int kZCountdownDigit = 4;
  static constexpr int kZPeople = -3;   // inside the panel, behind it
  static constexpr int kTagBomb = 105;  // 105 and 106 in the batch
  static constexpr int kTagHero = 106;
  static constexpr int kTagReviveButton = 1009;
  static constexpr int kTagRestartButton = 1010;
  static constexpr int kTagBalance = 1011;
  // Between a bomb and the hero's box; between the balance's coin and count.
  static constexpr float kBombGap = 6.0f;
  static constexpr float kBalanceGap = 6.0f;

  // The shops' table holds the price; the screen shows it.
  static constexpr int kRevivePrice = ShopTables::kRevivePrice;
  static constexpr int kCountdownStart = 3;
  static constexpr float kCountdownInterval = 1.5f;
  static constexpr unsigned char kVeilOpacity = 190;

  static TWGameOverLayer* create();
  bool init() override;
  ~TWGameOverLayer() override;

  // ---- Action ends, timers and buttons --------------------------------------
  void reviveButtonMoveFinished_CallBack();
  void createBomb_CallBack();
  void cutDownTime_CallBack(float dt);
  void reviveButton_CallBack(engine::Ref* sender);
  void createStatisticsLayer();
  void playStatisticsSound();
  void updateStatistics(float dt);
  void jumpToAllScore();
  void restartButton_CallBack(engine::Ref* sender);

  // A touch-down while the statistics count skips to the end.
  bool touchBegan(engine::Touch* touch) override;
  void touchMoved(engine::Touch* touch) override;
  void touchEnded(engine::Touch* touch) override;
  void touchCancelled(engine::Touch* touch) override;
  // Swallowing, at INT_MIN + 1.
  void registerWithTouchDispatcher() override;

  // ---- What the screen shows (tests, the driver) ----------------------------
  // "revive" while the offer is up, then "score", "coins" and "done".
  std::string getPhase() const;
  int getCountdown() const { return countdown; }
  bool isReviveOffered() const { return reviveOffered; }
  int getShownScore() const { return shownScore; }
  int getShownCoins() const { return shownCoins; }
  int getShownStage() const { return shownStage; }
  // Back: the restart button once it has come (the way back to the main
  // menu); nothing while the revive is offered or the count runs.
  engine::Node* backButton() override;

  NRVEatMenu* getMenu() const { return menu; }
  engine::SpriteBatchNode* getBatch() const { return batch; }
  TWBaseRole* getHeroFigure() const { return heroFigure; }
  // The coins the player holds, shown under a priced revive; null otherwise.
  numLabel* getBalanceLabel() const { return balanceLabel; }
  engine::Sprite* getCountdownDigit(int i) const {
    return (i == 0 || i == 1) ? digits[i] : nullptr;
  }

  // ---- The rules of the screen, as plain functions --------------------------
  // Per frame of the count up to `target`: a hundredth of it, but at least 2
  // when a hundredth is below 0.1 (tiny scores would crawl).
  static float countStep(int target);

 protected:
  TWGameOverLayer() = default;

 private:
  // The sheets this screen draws from, let go when it goes.
  engine::SheetHold sheets;
  enum class Phase { Score, Coins, Done };

  void createReviveOffer();
  // The player's coins under the revive button's price, centred on (x, y).
  void addBalance(float x, float y);
  // Bomb place i (0 or 1), beside the hero figure.
  engine::Vec2 bombPlace(int i) const;
  void showCountdownDigit(int value);
  void expireRevive();
  void removeReviveOffer();
  // The coins, the music, the two missions of the game's end.
  void settleGame();
  void buildStatistics();
  // Slides in from the left, starting startHeights of its height up.
  void showRestartButton(float startHeights);
  // Into the batch when the sprite is of the sheet's texture, else beside it.
  void addToBatch(engine::Sprite* sprite, int z, int tag = engine::Node::kInvalidTag);
  void stopStatisticsSound();
  void setShownScore(int v);
  void setShownCoins(int v);
  // Shrinks to nothing vertically in 0.2 s, then goes.
  void closeLayer();

  float countValue = 0.0f;
  Phase phase = Phase::Score;
  unsigned statisticsSoundId = 0;
  engine::Sprite* panel = nullptr;                 // in the batch
  engine::SpriteBatchNode* batch = nullptr;        // child, depth 2
  TWBaseRole* heroFigure = nullptr;                // child while the offer is up
  engine::Node* balance = nullptr;                 // child while a priced offer is up
  numLabel* balanceLabel = nullptr;                // in balance
  NRVEatMenu* menu = nullptr;                      // child, depth 4
  engine::MenuItemSprite* reviveButton = nullptr;  // in the menu while offered
  int countdown = kCountdownStart;
  engine::Sprite* digits[2] = {nullptr, nullptr};  // in the batch, on the bombs
  numLabel* stageLabel = nullptr;
  numLabel* scoreLabel = nullptr;
  numLabel* coinsLabel = nullptr;

  bool reviveOffered = false;
  bool reviveTaken = false;
  bool statisticsBuilt = false;
  bool gameSettled = false;
  int finalScore = 0;
  int finalCoins = 0;
  int shownScore = 0;
  int shownCoins = 0;
  int shownStage = 0;
};
