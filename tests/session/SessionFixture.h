// The game-session tests' common set-up: the game fixture's fresh folder,
// resource pack, captured log and seed, with every singleton the game scene
// touches reset between tests. startGameScene() runs a whole game scene on the
// virtual clock up to the go signal of its first level.
#pragma once

#include <cstdio>

#include "app/AppDelegate.h"
#include "battle/TWRoleTimeLayer.h"
#include "board/TWChessLayer.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "frame/SceneFactory.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "online/NormalConfig.h"
#include "session/TWGame.h"
#include "tests/support/GameTestFixture.h"

class SessionFixture : public GameTestFixture {
 protected:
  SessionFixture() : GameTestFixture(11) {}

  // From the scene's creation to the first level's go signal: the board
  // slides in (1.1 s), the battle line waits 1.5 s, the banner crosses
  // (2.5 s) and the ready sign runs (2.05 s); the touch blocker goes 1.1 s
  // after the go.
  static constexpr double kUntilGo = 7.5;
  static constexpr double kUntilTouchable = kUntilGo + 1.0;
  // The pass banner's path, then the next level's banner and ready sign.
  static constexpr double kPassToNextGo = 1.8 + 2.5 + 2.05 + 0.3;

  // A player past the tutorial, with hero `hero` at `level`, starting a new
  // game at mission `mission` with `score`.
  static void storePlayer(int hero = 1, int level = 1, int mission = 1, int score = 0) {
    char key[32];
    std::snprintf(key, sizeof key, "TWRole%d_LV", hero);
    saveUserData(key, level, true);
    saveUserData("TWSelRole", hero, false);
    saveUserData("TWNewTeach", 1, true);
    saveUserData("TWMissionLv", mission, true);
    saveUserData("TWScore", score, true);
  }

  // The run state the menus leave behind before entering a game.
  static void enterAsNewGame(int hero = 1) {
    UserData* user = UserData::getInstance();
    user->lendHero(hero);
    user->setNewTeach(1);
    user->setStartMode(1);
  }

  // Builds a game scene, runs it and waits for the first level's go signal.
  TWGame* startGameScene(double wait = kUntilGo) {
    engine::Scene* scene = TWGame::scene();
    director()->runWithScene(scene);
    director()->advance(wait);
    TWGame* game = controller()->getGame();
    EXPECT_NE(game, nullptr);
    if (game) {
      EXPECT_TRUE(game->getIsRunning()) << "the first level should be in play";
    }
    return game;
  }
};
