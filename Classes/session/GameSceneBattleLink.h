// GameSceneBattleLink: the game scene's side of BattleSceneLink. Every call
// looks up the layer it needs (the game, the HUD) in TWGameController and
// skips its part when that layer is not there, so a battle line in a scene of
// its own (tests, tools) still plays.
#pragma once

#include "battle/BattleSceneLink.h"

class GameSceneBattleLink final : public BattleSceneLink {
 public:
  int heroInPlay() const override;
  bool activeRole(Role_Struct& role) const override;
  bool missionLevel(int& level) const override;
  bool enemy(Enemy_Struct& base, Enemy_Struct& now) const override;
  void setEnemy(const Enemy_Struct& numbers) override;
  bool enemyTick(bool enemyReady) override;
  void lifeBonusArrived() override;

  int launchScoreFlight(int score, double seconds) override;
  int enemyAttacks(double seconds) override;
  void addScore(float score) override;
  void hitEnemy(float damage) override;
  void hitHero(float damage) override;
  void addRewardCoin(int coins) override;
  void healHero(int life) override;

  bool hudMark(HudMark mark, engine::Vec2& at, float& height) const override;
  void runOnScoreLabel(engine::Action* action) override;
};
