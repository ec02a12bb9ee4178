// The running game as a plain value: its clock and the enemy's countdown,
// advanced by fixed steps without a scene.
#include <gtest/gtest.h>

#include <vector>

#include "battle/RoleTables.h"
#include "session/GameRun.h"

namespace {

GameRun runInPlay() {
  GameRun run;
  run.level = 1;
  run.heroMaxLife = 100.0f;
  run.heroLife = 100.0f;
  run.enemyBase = RoleTables::firstEnemy(2);
  run.enemyNow = run.enemyBase;
  run.isRunning = true;
  return run;
}

const GameRun::Field kReady{false, true};

TEST(GameRun, TheEnemyAttacksOnceEveryIntervalAndCountsDownAgain) {
  GameRun run = runInPlay();
  const int interval = run.enemyBase.interval;
  ASSERT_GT(interval, 1);
  std::vector<int> attacksAt;
  for (int second = 1; second <= 3 * interval; ++second) {
    const int attacks = run.advance(1.0f, kReady);
    if (attacks > 0) attacksAt.push_back(second);
    EXPECT_EQ(attacks, second % interval == 0 ? 1 : 0) << second;
    EXPECT_EQ(run.enemyNow.interval, interval - second % interval) << second;
  }
  EXPECT_EQ(attacksAt, (std::vector<int>{interval, 2 * interval, 3 * interval}));
}

TEST(GameRun, TheCountdownFallsOnWholeSecondsOfPlayOnly) {
  GameRun run = runInPlay();
  const int interval = run.enemyBase.interval;
  // Quarter seconds: one tick per four steps.
  for (int step = 1; step <= 8; ++step) run.advance(0.25f, kReady);
  EXPECT_EQ(run.enemyNow.interval, interval - 2);
  // A part of a second does not carry into the next level.
  run.advance(0.75f, kReady);
  run.startLevel();
  run.advance(0.5f, kReady);
  EXPECT_EQ(run.enemyNow.interval, interval - 2);
  // Three seconds at once are three ticks.
  run.advance(3.0f, kReady);
  EXPECT_EQ(run.enemyNow.interval, interval - 5);
}

TEST(GameRun, TheCountdownStandsWhileTheEnemyMayNotAttack) {
  struct Case {
    const char* what;
    bool running;
    float heroLife;
    float enemyLife;
    GameRun::Field field;
  };
  const Case cases[] = {
      {"the level is not in play", false, 100.0f, 50.0f, kReady},
      {"the hero is dead", true, 0.0f, 50.0f, kReady},
      {"the enemy is dying", true, 100.0f, 0.0f, kReady},
      {"the board is over", true, 100.0f, 50.0f, {true, true}},
      {"the enemy's figure is not ready", true, 100.0f, 50.0f, {false, false}},
  };
  for (const Case& c : cases) {
    GameRun run = runInPlay();
    run.isRunning = c.running;
    run.heroLife = c.heroLife;
    run.enemyNow.life = c.enemyLife;
    int attacks = 0;
    for (int second = 0; second < 3 * run.enemyBase.interval; ++second)
      attacks += run.advance(1.0f, c.field);
    EXPECT_EQ(attacks, 0) << c.what;
    EXPECT_EQ(run.enemyNow.interval, run.enemyBase.interval) << c.what;
  }
}

TEST(GameRun, SecondsWhileTheEnemyMayNotAttackAreNotOwedLater) {
  GameRun run = runInPlay();
  const int interval = run.enemyBase.interval;
  run.advance(1.0f, kReady);
  for (int second = 0; second < 5; ++second) run.advance(1.0f, {false, false});
  EXPECT_EQ(run.advance(1.0f, kReady), 0);
  EXPECT_EQ(run.enemyNow.interval, interval - 2);
}

TEST(GameRun, TheEnemyIsDyingOnceItsLifeIsGone) {
  GameRun run = runInPlay();
  EXPECT_FALSE(run.isEnemyDying());
  run.enemyNow.life = 0.0f;
  EXPECT_TRUE(run.isEnemyDying());
  run.enemyNow.life = -3.0f;
  EXPECT_TRUE(run.isEnemyDying());
}

}  // namespace
