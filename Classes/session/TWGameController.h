// TWGameController: where the game scene's layers find one another.
// Each layer registers itself here when it is initialised and clears its slot
// again when it is destroyed (unless a newer layer has taken it meanwhile);
// a layer looks another up here and then calls it directly. The pointers are not
// owned: any of them may be null (no game scene, or a layer not built yet or
// already gone), and every reader checks.
#pragma once

#include "engine/Ref.h"

class TWGame;
class TWGameUI;
class TWRoleTimeLayer;
class TWChessLayer;
class TWEffectLayer;
class TWMapLayer;

class TWGameController : public engine::Ref {
 public:
  static TWGameController* getInstance();
  static void releaseInstance();
  // A layer of the game scene is going: every slot that still leads to it is
  // cleared. Does nothing when there is no controller.
  static void layerGone(const void* layer);

  TWGame* getGame() const { return game; }
  void setGame(TWGame* g) { game = g; }
  TWGameUI* getGameUI() const { return gameUI; }
  void setGameUI(TWGameUI* ui) { gameUI = ui; }
  // The battle's own live layers (TWRoleTimeLayer::live, TWEffectLayer::live).
  TWRoleTimeLayer* getRoleTimeLayer() const;
  // The board's own live layer (TWChessLayer::live).
  TWChessLayer* getChessLayer() const;
  TWEffectLayer* getEffectLayer() const;
  TWMapLayer* getMapLayer() const { return mapLayer; }
  void setMapLayer(TWMapLayer* l) { mapLayer = l; }

  // Pause, resume or stop the game scene, the board, the effects layer, the
  // battle timeline and the background, in that order.
  void gamePause();
  void gameResume();
  void gameOver();

 private:
  TWGameController();

  TWGame* game = nullptr;
  TWGameUI* gameUI = nullptr;
  TWMapLayer* mapLayer = nullptr;
};
