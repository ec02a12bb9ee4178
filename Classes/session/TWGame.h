// TWGame: the root layer of the game scene. It holds the running game as one
// plain value (GameRun: level, goal, score, hero life, hero and enemy records,
// the run's hero, the colour mission, the tutorial step, what is under way) and
// shows what changes in it. It builds the scene's layers, runs the start-up
// sequence, and then the loop of levels: banner, new board, ready/go, play
// until the board ends, judged by the score alone (GameRun::endLevel); a passed
// level goes on in the same scene with the score carried over, a failed one
// opens the game-over screen.
//
// Time moves the run in two ways: once a second of play the enemy's countdown
// (GameRun::advance, which stands while the game is paused), and every frame
// the run's clock, on which what flies (scores, attacks, coins, hearts) lands
// (GameRun::advanceFlights, GameRun::land) in the frame its picture arrives,
// and a killed enemy's way out ends (the battle line brings the next one);
// the effects layer shows the arrival, this layer the life bars, the score
// and the figures.
//
// Every other layer reaches it through TWGameController::getGame(). The board
// asks for the expected score and the tutorial steps.
//
// Depths and tags of the scene's children (the other layers find them so):
//   map -3, battle 0, board 1, effects 3, touch blocker 3 (tag 1001),
//   pass/unpass banner 3, HUD 4, level banner and ready/go 5,
//   tutorial 5 (tag 1013), game-over 7 (tag 1016), lottery 8,
//   hero 8's opening 8 (tag 1005).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/RoleStruct.h"
#include "engine/Layer.h"
#include "session/GameRun.h"

namespace engine {
class LabelBMFont;
class Node;
class Scene;
}  // namespace engine

class TWBaseChess;
class TWBaseRole;

class TWGame : public engine::Layer {
 public:
  // ---- Depths and tags --------------------------------------------------------
  static constexpr int kZMap = -3;
  static constexpr int kZRoleTime = 0;
  static constexpr int kZChess = 1;
  static constexpr int kZEffect = 3;
  static constexpr int kZEatTouch = 3;
  static constexpr int kZPassBanner = 3;
  static constexpr int kZGameUI = 4;
  static constexpr int kZBanner = 5;
  static constexpr int kZTeach = 5;
  static constexpr int kZGameOver = 7;
  static constexpr int kZLottery = 8;
  static constexpr int kZRole8Lucky = 8;
  static constexpr int kTagEatTouch = 1001;
  static constexpr int kTagRole8Lucky = 1005;
  static constexpr int kTagTeach = 1013;
  static constexpr int kTagGameOver = 1016;

  // The tutorial's guide runs through this many steps.
  static constexpr int kLastTeachStep = 9;

  // A new scene holding one TWGame; the scene with tag 2.
  static engine::Scene* scene();
  static TWGame* create();
  bool init() override;
  ~TWGame() override;
  void onEnter() override;
  void onExit() override;

  // ---- Start-up ---------------------------------------------------------------
  void startGame_StepCallBack(engine::Node* sender);
  // Begins a level: enemy clock, touch blocker, level data, level banner.
  void startGame();
  void missionGoal_CallBack(engine::Node* sender);
  void playReadySound_CallBack(engine::Node* sender);
  // The go signal: the level is in play.
  void startGameAnimateFinished(engine::Node* sender);
  // Hero 6's prop lottery and hero 8's magic-wand opening.
  void luckyBox_CallBack(engine::Node* sender);
  void closeLuckyBoxLayer_CallBack(engine::Node* sender);
  void Role8StartGame_CallBack();
  void Role8StartGameFinished_CallBack(engine::Node* sender);

  // ---- Level data ---------------------------------------------------------------
  void refreshGameInfo();
  // The life-bonus prop has just been spent (the hero's arrival): the level's
  // maximum life takes it at once, even when the level began a moment before,
  // and a hero at full life stays full.
  void lifeBonusArrived();
  float roleAdditionCal(int roleID) const;
  float EnemyLifeAdditionCal(int roleID) const;
  void updateGameRoleInfo(const Role_Struct& role);

  // ---- Play ---------------------------------------------------------------------
  // Once a second: the running game advances (GameRun::advance) and the
  // battle line throws the enemy's attacks that start.
  void updateGame(float dt);
  void updateScore(float v);
  int getScoreInFlight() const { return gameRun.scoreInFlight(); }
  // The score once everything under way has landed (GameRun::scoreWithFlights).
  int scoreWithFlights() const { return gameRun.scoreWithFlights(); }
  void updateMainRoleLife(float damage);
  void updateEnemyRoleLife(float damage);
  void updateHeart(int n);
  void updateCoin(int n);
  // The HUD's expected score for the board's current selection.
  void tipScore(const std::vector<TWBaseChess*>& selection);
  void TeachGuide_CallBack(engine::Node* sender);

  // ---- End of level -------------------------------------------------------------
  // The board has no group left: the game as it stood is over, so there is no
  // saved game to continue any more (TWIsSave 0) until the next board.
  void boardEnded();
  // A game in progress that a snapshot can hold: a board in play, not ended,
  // and no game-over screen up.
  bool hasGameToContinue() const;
  // A tap on a star reaches the board now: its touch switch is on and the
  // level's touch blocker, which stays 1.1 s after the go signal, has gone.
  bool boardTakesTouches() const;
  void gameOver();
  void passMission();
  void nextMission_CallBack(engine::Node* sender);
  void createGameOverLayer(engine::Node* sender);
  void gameRevive();
  void caculateReward();

  // This layer's own scheduled calls and actions (the controller's pause).
  void pause();
  void resume();

  // The board snapshot for a continued game.
  void writeSaveStarInfo();

  // ---- State read and written by the other layers -------------------------------
  int getStartStep() const { return gameRun.startStep; }
  int getMissionLv() const { return gameRun.level; }
  int getCurMissionLv() const { return gameRun.level; }
  float getMissionGoal() const { return gameRun.goal; }
  int getScore() const { return gameRun.score; }
  float getRoleLife() const { return gameRun.heroLife; }
  float getRoleMaxLife() const { return gameRun.heroMaxLife; }
  int getRewardCoin() const { return gameRun.rewardCoin; }
  bool getIsPass() const { return gameRun.isPass; }
  // Named apart from Node::isRunning (which says the node is on stage).
  bool getIsRunning() const { return gameRun.isRunning; }
  int getReviveCount() const { return gameRun.reviveCount; }
  int getMissionStarKind() const { return gameRun.missionStarKind; }
  int getMissionStarNum() const { return gameRun.missionStarNum; }
  bool getMissionStarDone() const { return gameRun.missionStarDone; }
  const Role_Struct& getActiveRole() const { return gameRun.activeRole; }
  const Role_Struct& getComputedRole() const { return gameRun.computedRole; }
  const Enemy_Struct& getEnemyBase() const { return gameRun.enemyBase; }
  const Enemy_Struct& getEnemyNow() const { return gameRun.enemyNow; }
  // The enemy on the field has lost its life and is on its way out (until
  // the next one's records replace it): hits and its attacks are over.
  bool isEnemyDying() const;
  int getTeachStep() const { return gameRun.teachStep; }
  // The hero of this run (GameRun::hero); a hero won in this game's lottery
  // takes over.
  int getRunHero() const { return gameRun.hero; }

  // The running game. The other layers make on it the moves that need no
  // picture of this layer (what flies leaves: GameRun::launch, attackEnemy,
  // attackHero; a star of today's colour counts; a new enemy comes; the
  // props of this game are used; the game-over screen's entry in the
  // best-score table), and tests set a run up through it. What lands is
  // landed here, on the run's clock.
  GameRun& run() { return gameRun; }
  const GameRun& getRun() const { return gameRun; }
  // The hero of the game in play: the run's hero; the selected one without a
  // game scene (tests, tools) or before its run has one.
  static int heroInPlay();

  // The level banner while it crosses the screen (null otherwise), and its
  // two lines: "Levels<n>" and "Targets：<goal>".
  engine::LabelBMFont* getLevelBanner() const { return levelBanner; }
  static std::string levelBannerText(int level, float goal);

 protected:
  TWGame() = default;

 private:
  // A frame of the scene: the run's clock moves on and what has arrived lands.
  void landFlights(float dt);
  void landFlight(const GameRun::Flight& flight);
  // What a move changed, shown: the score label, the life bars and the
  // figures of a hit (a kill: the enemy's way out, its coins, the hero's
  // life back), a heal.
  void showScore();
  void showHeroHit(bool heroDown);
  void showEnemyHit(GameRun::EnemyHit hit, float heroLifeBefore);
  void showHeal();
  // Opens the game-over screen (depth 7, tag 1016) after a failed level.
  void openGameOverScreen();
  // The tutorial's guide layer of a step, in place of the one before.
  void showTeachLayer(int step);
  // The selected hero's figure on the battle line, or null.
  TWBaseRole* mainRole() const;
  TWBaseRole* enemyRole() const;
  void setMainRoleLifeBar(float share);
  void setEnemyLifeBar(float share);
  // Both a tutorial game (in-memory flag 0) and the game's start mode.
  static bool isTutorialRunning();
  static bool isContinuedGame();
  // The hero a continued game was saved with (TWContinueSelRole); the stored
  // selected hero, with a log line, when that is no hero.
  static int continuedHero();
  // A sprite sliding in from the left, pausing mid-screen and leaving right.
  void runBannerPath(engine::Node* sprite, float y, float wait,
                     void (TWGame::*finished)(engine::Node*));

  GameRun gameRun;

  engine::LabelBMFont* levelBanner = nullptr;  // child while it runs
};
