#include "session/TWGameController.h"

#include "battle/TWEffectLayer.h"
#include "battle/TWRoleTimeLayer.h"
#include "board/TWChessLayer.h"
#include "engine/HttpClient.h"
#include "session/TWGame.h"
#include "session/TWMapLayer.h"

namespace {
TWGameController* instance = nullptr;
// The configuration request at start-up must not hold the logo scene long.
constexpr int kConnectTimeoutSeconds = 3;
}  // namespace

TWGameController::TWGameController() = default;

TWGameController* TWGameController::getInstance() {
  if (!instance) {
    instance = new TWGameController();
    if (engine::HttpClient* http = engine::HttpClient::getInstance()) {
      http->setTimeoutForConnect(kConnectTimeoutSeconds);
    }
  }
  return instance;
}

void TWGameController::releaseInstance() {
  if (instance) {
    instance->release();
    instance = nullptr;
  }
}

TWChessLayer* TWGameController::getChessLayer() const { return TWChessLayer::live(); }
TWRoleTimeLayer* TWGameController::getRoleTimeLayer() const { return TWRoleTimeLayer::live(); }
TWEffectLayer* TWGameController::getEffectLayer() const { return TWEffectLayer::live(); }

void TWGameController::layerGone(const void* layer) {
  if (!instance || !layer) return;
  if (instance->game == layer) instance->game = nullptr;
  if (instance->gameUI == layer) instance->gameUI = nullptr;
  if (instance->mapLayer == layer) instance->mapLayer = nullptr;
}

// The game scene's clock goes first, so no enemy tick or level step starts
// while the others are being stopped; a layer that is missing (tests, tools,
// a sheet that failed to load) is skipped.
void TWGameController::gamePause() {
  if (game) game->pause();
  if (TWChessLayer* chessLayer = getChessLayer()) chessLayer->pause();
  if (TWEffectLayer* effectLayer = getEffectLayer()) effectLayer->pause();
  if (TWRoleTimeLayer* roleTimeLayer = getRoleTimeLayer()) roleTimeLayer->pause();
  if (mapLayer) mapLayer->pause();
}

void TWGameController::gameResume() {
  if (game) game->resume();
  if (TWChessLayer* chessLayer = getChessLayer()) chessLayer->resume();
  if (TWEffectLayer* effectLayer = getEffectLayer()) effectLayer->resume();
  if (TWRoleTimeLayer* roleTimeLayer = getRoleTimeLayer()) roleTimeLayer->resume();
  if (mapLayer) mapLayer->resume();
}

void TWGameController::gameOver() { gamePause(); }
