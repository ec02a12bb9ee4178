// BattleSceneLink: what the battle line and the effects layer ask of the rest
// of the game scene, in their own words: the run's numbers they read (the
// hero in play, the active hero's and the enemy's numbers, the level), what
// lands back in the run (scores, hits, coins, hearts, the enemy's countdown),
// and where the HUD's plates stand. The game scene's side is
// session/GameSceneBattleLink (gameSceneBattleLink()), as the board reaches
// the scene through BoardSceneLink.
//
// Any part of the scene may be missing (tests, tools): a call whose layer is
// not there does nothing, and a question about it answers "no".
#pragma once

#include "battle/RoleStruct.h"
#include "engine/Geometry.h"

namespace engine {
class Action;
}

class BattleSceneLink {
 public:
  virtual ~BattleSceneLink() = default;

  // ---- The run's numbers --------------------------------------------------------
  // The hero the game is played with (a continued game's, a lottery's).
  virtual int heroInPlay() const = 0;
  // False without a game.
  virtual bool activeRole(Role_Struct& role) const = 0;
  virtual bool missionLevel(int& level) const = 0;
  virtual bool enemy(Enemy_Struct& base, Enemy_Struct& now) const = 0;
  // A new enemy: its numbers are the enemy's base and present ones.
  virtual void setEnemy(const Enemy_Struct& numbers) = 0;
  // One second of the enemy's countdown, the enemy ready or not: true when
  // it attacks now (never without a game).
  virtual bool enemyTick(bool enemyReady) = 0;
  // The life prop has come in: the hero's life bonus counts from now.
  virtual void lifeBonusArrived() = 0;

  // ---- What lands in the run -------------------------------------------------------
  // A score leaves for the HUD, or the enemy's attack (its damage now) for
  // the hero, to land `seconds` from now: its flight of the run (0 without a
  // game), which the run lands on its own clock.
  virtual int launchScoreFlight(int score, double seconds) = 0;
  virtual int enemyAttacks(double seconds) = 0;
  // What an item with no flight of the run brings, as it arrives.
  virtual void addScore(float score) = 0;
  virtual void hitEnemy(float damage) = 0;
  virtual void hitHero(float damage) = 0;
  virtual void addRewardCoin(int coins) = 0;
  virtual void healHero(int life) = 0;

  // ---- The HUD ------------------------------------------------------------------------
  enum class HudMark { LevelPlate, PauseButton };
  // Where the mark stands in the HUD's own space (its resting place, whatever
  // the HUD's slide), and its height; false without a HUD or the mark.
  virtual bool hudMark(HudMark mark, engine::Vec2& at, float& height) const = 0;
  // The HUD's score label runs the action (nothing without a label).
  virtual void runOnScoreLabel(engine::Action* action) = 0;
};

// The game scene's side of the link: every call reaches the layer it needs
// through TWGameController. Defined in session/GameSceneBattleLink.cpp.
BattleSceneLink& gameSceneBattleLink();
