// The running game as a plain value: its clock and the enemy's countdown,
// advanced by fixed steps without a scene.
#include <gtest/gtest.h>

#include <utility>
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

TEST(GameRun, ScoresUnderWayAreKeptWithTheirArrivalUntilTheirFlightEnds) {
  GameRun run = runInPlay();
  run.clock = 10.0f;
  const int number = run.launchScore(15, 1.8f);
  const int hammer = run.launchScore(202, 3.0f);
  const int bonus = run.launchScore(300, 1.0f);
  EXPECT_EQ(run.scoreInFlight(), 517);
  ASSERT_EQ(run.flights.size(), 3u);
  EXPECT_FLOAT_EQ(run.flights[0].arrivesAt, 11.8f);
  EXPECT_FLOAT_EQ(run.flights[1].arrivesAt, 13.0f);
  EXPECT_EQ(run.endFlight(hammer), 202);
  EXPECT_EQ(run.endFlight(hammer), 0) << "a flight ends once";
  EXPECT_EQ(run.endFlight(bonus), 300);
  EXPECT_EQ(run.scoreInFlight(), 15);
  EXPECT_EQ(run.endFlight(number), 15);
  EXPECT_EQ(run.scoreInFlight(), 0);
  EXPECT_TRUE(run.flights.empty());
  EXPECT_EQ(run.endFlight(0), 0) << "no flight";
}

TEST(GameRun, AttacksCoinsAndHeartsFlyBesideTheScoresAndCountForNoScore) {
  using Kind = GameRun::FlightKind;
  GameRun run = runInPlay();
  run.clock = 2.0f;
  const int score = run.launchScore(25, 1.0f);
  const int onEnemy = run.launch(Kind::HitOnEnemy, 40, 0.5f);
  const int onHero = run.launch(Kind::HitOnHero, 7, 0.6f);
  run.launch(Kind::Coin, 0, 3.3f);
  const int heart = run.launch(Kind::Heart, 0, 3.0f);
  EXPECT_EQ(run.scoreInFlight(), 25);
  const std::vector<std::pair<Kind, int>> counts = {{Kind::Score, 1},
                                                    {Kind::HitOnEnemy, 1},
                                                    {Kind::HitOnHero, 1},
                                                    {Kind::Coin, 1},
                                                    {Kind::Heart, 1}};
  for (const auto& [kind, n] : counts) EXPECT_EQ(run.flightsOf(kind), n);
  ASSERT_EQ(run.flights.size(), 5u);
  EXPECT_FLOAT_EQ(run.flights[1].arrivesAt, 2.5f);
  EXPECT_EQ(run.endFlight(onEnemy), 40) << "an attack carries its damage";
  EXPECT_EQ(run.endFlight(onHero), 7);
  EXPECT_EQ(run.endFlight(heart), 0);
  EXPECT_EQ(run.flightsOf(Kind::HitOnEnemy), 0);
  EXPECT_EQ(run.flightsOf(Kind::Coin), 1);
  EXPECT_EQ(run.endFlight(score), 25);
  EXPECT_EQ(run.scoreInFlight(), 0);
}

TEST(GameRun, ScoresLandAndPassTheLevelAtItsGoal) {
  GameRun run = runInPlay();
  run.goal = 1000.0f;
  run.score = 900;
  run.landScore(99.9f);
  EXPECT_EQ(run.score, 999) << "a landing score is cut to a whole number";
  EXPECT_FALSE(run.isPass);
  run.landScore(1.0f);
  EXPECT_EQ(run.score, 1000);
  EXPECT_TRUE(run.isPass);
}

TEST(GameRun, TheHerosLifeFallsToZeroAndHealsUpToItsMaximum) {
  GameRun run = runInPlay();
  EXPECT_FALSE(run.hitHero(30.0f));
  EXPECT_FLOAT_EQ(run.heroLife, 70.0f);
  run.healHero(20);
  EXPECT_FLOAT_EQ(run.heroLife, 90.0f);
  run.healHero(500);
  EXPECT_FLOAT_EQ(run.heroLife, 100.0f);
  EXPECT_TRUE(run.hitHero(250.0f));
  EXPECT_FLOAT_EQ(run.heroLife, 0.0f);
  EXPECT_TRUE(run.hitHero(1.0f)) << "no life left";
  EXPECT_FLOAT_EQ(run.heroLife, 0.0f);
}

TEST(GameRun, HitsOnTheEnemyHurtKillOrMissTheDying) {
  using Hit = GameRun::EnemyHit;
  struct Case {
    const char* what;
    float enemyLife;
    float heroLife;
    float damage;
    Hit hit;
    float enemyAfter;
    float heroAfter;
  };
  const int hero = 1;
  const float factor = RoleTables::EnemyLifeAdditionCal(hero);
  const float hurt = RoleTables::lifeAfterEnemyKill(40.0f, 100.0f);
  const Case cases[] = {
      {"life left", 100.0f, 40.0f, 10.0f, Hit::Hurt, 100.0f - 10.0f * factor, 40.0f},
      {"the last of it, the hero hurt", 5.0f, 40.0f, 500.0f, Hit::Killed, 0.0f, hurt},
      {"the last of it, the hero at full life", 5.0f, 100.0f, 500.0f, Hit::Killed, 0.0f, 100.0f},
      {"a hit on a dying enemy", 0.0f, 40.0f, 10.0f, Hit::Missed, 0.0f, 40.0f},
  };
  for (const Case& c : cases) {
    GameRun run = runInPlay();
    run.computedRole.roleID = hero;
    run.enemyNow.life = c.enemyLife;
    run.heroLife = c.heroLife;
    EXPECT_EQ(run.hitEnemy(c.damage), c.hit) << c.what;
    EXPECT_FLOAT_EQ(run.enemyNow.life, c.enemyAfter) << c.what;
    EXPECT_FLOAT_EQ(run.heroLife, c.heroAfter) << c.what;
    EXPECT_EQ(run.isEnemyDying(), c.hit != Hit::Hurt) << c.what;
  }
}

TEST(GameRun, ASaveHoldsTheRunWithWhatIsFlyingAndWhatADyingEnemyLeadsTo) {
  struct Case {
    const char* what;
    float enemyLife;
    int savedId, savedLevel, savedLife;
  };
  const Enemy_Struct onField = RoleTables::enemyForLevel(3, 4);
  const Enemy_Struct next = RoleTables::nextEnemy(onField);
  const Case cases[] = {
      {"an enemy with life left", 123.7f, 3, 4, 123},
      {"a sliver of life counts as one", 0.4f, 3, 4, 1},
      {"a dying enemy: the next one, at its full life", 0.0f, next.id, next.level,
       static_cast<int>(next.life)},
  };
  for (const Case& c : cases) {
    GameRun run = runInPlay();
    run.hero = 6;
    run.score = 900;
    run.launchScore(40, 1.0f);
    run.launchScore(5, 2.5f);
    run.heroLife = 57.9f;
    run.enemyBase = onField;
    run.enemyNow = onField;
    run.enemyNow.life = c.enemyLife;
    const SaveGameNumbers saved = run.saveNumbers();
    EXPECT_EQ(saved.score, 945) << c.what;
    EXPECT_EQ(saved.roleLife, 57) << c.what;
    EXPECT_EQ(saved.selectedRole, 6) << c.what;
    EXPECT_EQ(saved.enemyId, c.savedId) << c.what;
    EXPECT_EQ(saved.enemyLevel, c.savedLevel) << c.what;
    EXPECT_EQ(saved.enemyLife, c.savedLife) << c.what;
  }
}

}  // namespace

TEST(GameRun, ARevivedHeroHasItsFullLifeAndTheEnemyCountsDownAfreshAfterTheGoSignal) {
  GameRun run = runInPlay();
  const int interval = run.enemyBase.interval;
  ASSERT_GT(interval, 2);
  // The enemy has counted down part way and its last attack took the hero's life.
  run.advance(1.0f, kReady);
  ASSERT_TRUE(run.hitHero(run.heroMaxLife));
  const float enemyLife = run.enemyNow.life;

  run.revive();
  EXPECT_EQ(run.reviveCount, 1);
  EXPECT_FLOAT_EQ(run.heroLife, run.heroMaxLife);
  EXPECT_EQ(run.enemyNow.interval, interval);
  EXPECT_FLOAT_EQ(run.enemyNow.life, enemyLife) << "the enemy keeps what it has lost";
  // Until the level is in play again its clock stands.
  EXPECT_FALSE(run.isRunning);
  EXPECT_EQ(run.advance(3.0f * interval, kReady), 0);
  EXPECT_EQ(run.enemyNow.interval, interval);

  // In play again, the enemy's first attack comes a whole interval later.
  run.isRunning = true;
  run.startLevel();
  int attacks = 0;
  for (int second = 1; second < interval; ++second) attacks += run.advance(1.0f, kReady);
  EXPECT_EQ(attacks, 0);
  EXPECT_EQ(run.advance(1.0f, kReady), 1);

  // A second revive is counted too.
  run.hitHero(run.heroMaxLife);
  run.revive();
  EXPECT_EQ(run.reviveCount, 2);
  EXPECT_FLOAT_EQ(run.heroLife, run.heroMaxLife);
}

TEST(GameRun, AGameStartsWithItsStockUpToFiveOrItsSavedCountsAndTheTutorialLendsOne) {
  using Counts = GameRun::PropCounts;
  struct Case {
    const char* what;
    bool continued;
    bool tutorial;
    int stored[3];  // the stock, or a continued game's saved counts
    int expected[3];
  };
  const Case cases[] = {
      {"a new game takes its stock", false, false, {2, 0, 5}, {2, 0, 5}},
      {"never more than five of a prop", false, false, {9, 6, 5}, {5, 5, 5}},
      {"a continued game keeps its counts above five", true, false, {9, 0, 12}, {9, 0, 12}},
      {"the tutorial lends one of each", false, true, {0, 3, 0}, {1, 3, 1}},
      {"a continued tutorial lends too", true, true, {0, 7, 0}, {1, 7, 1}},
  };
  for (const Case& c : cases) {
    const Counts counts =
        Counts::atStart(c.continued, c.tutorial, c.stored[0], c.stored[1], c.stored[2]);
    EXPECT_EQ(counts.fromSave, c.continued) << c.what;
    EXPECT_EQ(counts.count(GameRun::Prop::MagicStar), c.expected[0]) << c.what;
    EXPECT_EQ(counts.count(GameRun::Prop::Bomb), c.expected[1]) << c.what;
    EXPECT_EQ(counts.count(GameRun::Prop::Brush), c.expected[2]) << c.what;
  }
}

TEST(GameRun, APropIsUsedWhileOneIsLeftThisGameAndInStock) {
  using Prop = GameRun::Prop;
  struct Case {
    const char* what;
    int count;
    int stock;
    bool tutorial;
    bool mayUse;
    int usable;
  };
  const Case cases[] = {
      {"one left and in stock", 2, 7, false, true, 2},
      {"the stock is less than this game's count", 4, 1, false, true, 1},
      {"none left this game", 0, 7, false, false, 0},
      {"none in stock", 3, 0, false, false, 0},
      {"the tutorial lends without stock", 1, 0, true, true, 1},
      {"the tutorial lends no more than its count", 0, 0, true, false, 0},
  };
  for (const Prop prop : {Prop::MagicStar, Prop::Bomb, Prop::Brush}) {
    for (const Case& c : cases) {
      GameRun run;
      run.props.setCount(prop, c.count);
      EXPECT_EQ(run.props.mayUse(prop, c.stock, c.tutorial), c.mayUse) << c.what;
      EXPECT_EQ(run.props.usable(prop, c.stock, c.tutorial), c.usable) << c.what;
    }
    // Using one takes one off this game's count, the others stay; with none
    // left nothing changes.
    GameRun run;
    run.props = GameRun::PropCounts::atStart(false, false, 2, 2, 2);
    EXPECT_TRUE(run.useProp(prop));
    EXPECT_TRUE(run.useProp(prop));
    EXPECT_FALSE(run.useProp(prop));
    for (const Prop other : {Prop::MagicStar, Prop::Bomb, Prop::Brush})
      EXPECT_EQ(run.props.count(other), other == prop ? 0 : 2);
  }
}

TEST(GameRun, ASaveHoldsThePropsThisGameHasLeft) {
  GameRun run = runInPlay();
  run.props = GameRun::PropCounts::atStart(false, false, 3, 9, 1);
  run.useProp(GameRun::Prop::Bomb);
  run.useProp(GameRun::Prop::Brush);
  const SaveGameNumbers saved = run.saveNumbers();
  EXPECT_EQ(saved.magicStarCount, 3);
  EXPECT_EQ(saved.bombCount, 4);
  EXPECT_EQ(saved.brushCount, 0);
  // A continued game starts again from what was saved, even above five.
  const GameRun::PropCounts continued = GameRun::PropCounts::atStart(
      true, false, saved.magicStarCount, saved.bombCount + 3, saved.brushCount);
  EXPECT_EQ(continued.count(GameRun::Prop::Bomb), 7);
}
