// The running game as a plain value: its clock and the enemy's countdown,
// advanced by fixed steps without a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "battle/RoleTables.h"
#include "session/GameRun.h"

namespace {

// A run in the middle of play: the hero at 100 of 100 life and an enemy that has lost nothing.
// enemyBase keeps the enemy's full figures, while enemyNow is the copy that counts down and takes
// damage, so tests compare the two.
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

// The first flag says that the board is over, the second that the enemy's figure is ready. This is
// the only pairing in which the enemy may attack.
const GameRun::Field kReady{false, true};

TEST(GameRun, TheEnemyAttacksOnceEveryIntervalAndCountsDownAgain) {
  GameRun run = runInPlay();
  const int interval = run.enemyBase.interval;
  // With an interval of 1 each second would be an attack, and the countdown in between could not
  // be seen.
  ASSERT_GT(interval, 1);
  std::vector<int> attacksAt;
  for (int second = 1; second <= 3 * interval; ++second) {
    const int attacks = run.advance(1.0f, kReady);
    if (attacks > 0) attacksAt.push_back(second);
    EXPECT_EQ(attacks, second % interval == 0 ? 1 : 0) << second;
    // With an interval of 3 the values after each second would be 2, 1, 3: the attack and the
    // return to the full interval happen in the same tick, so 0 is never seen.
    EXPECT_EQ(run.enemyNow.interval, interval - second % interval) << second;
  }
  EXPECT_EQ(attacksAt, (std::vector<int>{interval, 2 * interval, 3 * interval}));
}

TEST(GameRun, TheCountdownFallsOnWholeSecondsOfPlayOnly) {
  GameRun run = runInPlay();
  const int interval = run.enemyBase.interval;
  // Quarter seconds: one tick per four steps.
  for (int step = 1; step <= 8; ++step) run.advance(0.25f, kReady);
  // Eight steps of 0.25 s make two whole seconds, so two ticks.
  EXPECT_EQ(run.enemyNow.interval, interval - 2);
  // A part of a second does not carry into the next level.
  run.advance(0.75f, kReady);
  // The 0.75 s before and the 0.5 s after would make a whole second together. startLevel drops the
  // part second but leaves the ticks already counted, so the countdown stays at two below the full
  // interval.
  run.startLevel();
  run.advance(0.5f, kReady);
  EXPECT_EQ(run.enemyNow.interval, interval - 2);
  // Three seconds at once are three ticks.
  run.advance(3.0f, kReady);
  // The 0.5 s left over and these 3 s make 3.5 s: three ticks on top of the earlier two, with half
  // a second still waiting. The check needs an enemy whose interval is longer than five.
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
  // Each row breaks exactly one condition and keeps the others, so a condition that advance()
  // ignored would show up under its own name.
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
    // Three full intervals, time enough for three attacks if the enemy were allowed to make them.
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
  // Five seconds pass with the enemy's figure not ready. Had they been saved up, the next step
  // would bring several ticks, or even an attack, instead of one.
  for (int second = 0; second < 5; ++second) run.advance(1.0f, {false, false});
  EXPECT_EQ(run.advance(1.0f, kReady), 0);
  EXPECT_EQ(run.enemyNow.interval, interval - 2);
}

TEST(GameRun, TheEnemyIsDyingOnceItsLifeIsGone) {
  GameRun run = runInPlay();
  EXPECT_FALSE(run.isEnemyDying());
  run.enemyNow.life = 0.0f;
  EXPECT_TRUE(run.isEnemyDying());
  // Below zero counts as dying too, so the test is for life that is not above zero, not for
  // exactly zero.
  run.enemyNow.life = -3.0f;
  EXPECT_TRUE(run.isEnemyDying());
}

TEST(GameRun, WhatFliesArrivesInTheFrameItGetsThereInTheOrderItArrives) {
  using Kind = GameRun::FlightKind;
  GameRun run = runInPlay();
  // Moves the run's clock away from zero first, so flight times must be taken from the moment of
  // launch.
  run.advanceFlights(10.0);
  struct Launched {
    const char* what;
    Kind kind;
    int value;
    double seconds;
    // For example 0.61 s is 36.6 frames, so the flight arrives in frame 37. The -1 marks the
    // bonus, which has a time but does not arrive by itself.
    int frame;  // the first 1/60 s frame whose clock has reached it
  };
  const Launched launched[] = {
      {"a number", Kind::Score, 15, 1.8, 108},
      {"a hammer", Kind::Score, 202, 3.0, 180},
      {"the bonus waiting for its number", Kind::Bonus, 300, 1.0, -1},
      {"the hero's attack", Kind::HitOnEnemy, 40, 0.5, 30},
      {"the enemy's attack", Kind::HitOnHero, 7, 0.61, 37},
      {"a coin", Kind::Coin, 0, 3.3, 198},
      {"a heart, as the hammer", Kind::Heart, 0, 3.0, 180},
  };
  std::vector<int> ids;
  for (const Launched& l : launched) ids.push_back(run.launch(l.kind, l.value, l.seconds));
  // 15 + 202 + 300 = 517. The two attacks carry values as well, 40 and 7, but they are damage and
  // not score.
  EXPECT_EQ(run.scoreInFlight(), 517) << "the numbers, the hammer and the waiting bonus";
  EXPECT_EQ(run.flightsOf(Kind::Score), 2);
  EXPECT_EQ(run.flightsOf(Kind::HitOnEnemy), 1);

  // A frame at a time, as the scene's clock moves: each arrives once, in
  // the frame it gets there, the hammer before the heart launched after it.
  std::vector<std::pair<int, int>> arrivals;  // id, frame
  // 600 frames are 10 s, far longer than the last flight at 3.3 s, so an arrival reported twice or
  // a bonus arriving late would be caught.
  for (int frame = 1; frame <= 600; ++frame)
    for (const GameRun::Flight& f : run.advanceFlights(1.0f / 60))
      arrivals.emplace_back(f.id, frame);
  std::vector<std::pair<int, int>> expected;
  // Builds the expected list by frame first and launch order second, which puts the hammer ahead
  // of the heart in frame 180.
  for (int frame : {30, 37, 108, 180, 198})
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (launched[i].frame == frame) expected.emplace_back(ids[i], frame);
  EXPECT_EQ(arrivals, expected);
  EXPECT_EQ(run.scoreInFlight(), 300) << "arrived flights are off the run";
  ASSERT_EQ(run.flights.size(), 1u);
  // Ending a flight takes it off the run and gives back its value. An id that is no longer in the
  // air, or 0, gives 0 and changes nothing.
  EXPECT_EQ(run.endFlight(ids[2]), 300) << "the bonus goes when its number flies";
  EXPECT_EQ(run.endFlight(ids[2]), 0) << "a flight ends once";
  EXPECT_EQ(run.endFlight(0), 0) << "no flight";
  EXPECT_TRUE(run.flights.empty());
  EXPECT_EQ(run.score, 0) << "arriving is not landing: land() does that";
}

TEST(GameRun, AnArrivedFlightLandsWhatItCarries) {
  using Kind = GameRun::FlightKind;
  using Hit = GameRun::EnemyHit;
  struct Case {
    const char* what;
    Kind kind;
    int value;
    float coinDraw;
    int score;
    float heroLife;
    float enemyLife;
    int rewardCoin;
    GameRun::Landing landing;
  };
  // The common start for the cases; each works on its own copy, so what one flight lands does not
  // reach the next.
  GameRun base = runInPlay();
  base.level = 4;
  base.score = 100;
  base.heroLife = 50.0f;
  base.activeRole.level = 3;
  base.activeRole.life = 10;
  base.computedRole.roleID = 1;
  // The life one point of attack damage takes from the enemy for hero 1, which is why the attack
  // of 1 below leaves enemy - factor.
  const float factor = RoleTables::EnemyLifeAdditionCal(1);
  const float enemy = base.enemyNow.life;
  // The worth of a coin comes from the level, 4, the hero's level, 3, and the draw passed to
  // land(). The flight itself carries 0.
  const int coin = RoleTables::coinItemReward(4, 3, 0.5f);
  const int heal = RoleTables::heartHealAmount(base.activeRole);
  // Each row lists the whole state after landing, so a flight that also touched something else
  // would fail. Examples: the attack of 7 leaves 50 - 7 = 43 life; the attack of 70 stops at 0 and
  // reports the hero down; the heart can't lift the life above 100.
  const Case cases[] = {
      {"a score", Kind::Score, 25, 0, 125, 50.0f, enemy, 0, {}},
      {"the bonus, through its number", Kind::Bonus, 300, 0, 400, 50.0f, enemy, 0, {}},
      {"an attack the enemy survives", Kind::HitOnEnemy, 1, 0, 100, 50.0f, enemy - factor, 0,
       {Hit::Hurt, false, 0}},
      {"an attack that kills", Kind::HitOnEnemy, 100000, 0, 100,
       RoleTables::lifeAfterEnemyKill(50.0f, 100.0f), 0.0f, 0, {Hit::Killed, false, 0}},
      {"the enemy's attack", Kind::HitOnHero, 7, 0, 100, 43.0f, enemy, 0, {Hit::Missed, false, 0}},
      {"the enemy's last attack", Kind::HitOnHero, 70, 0, 100, 0.0f, enemy, 0,
       {Hit::Missed, true, 0}},
      {"a coin, its worth drawn", Kind::Coin, 0, 0.5f, 100, 50.0f, enemy, coin,
       {Hit::Missed, false, coin}},
      {"a heart", Kind::Heart, 0, 0, 100, std::min(50.0f + heal, 100.0f), enemy, 0,
       {Hit::Missed, false, heal}},
  };
  for (const Case& c : cases) {
    GameRun run = base;
    GameRun::Flight flight;
    flight.kind = c.kind;
    flight.value = c.value;
    // land() applies the flight and returns what the caller has to show: how the enemy was hit,
    // whether the hero went down, and the worth of a coin or heart.
    const GameRun::Landing landing = run.land(flight, c.coinDraw);
    EXPECT_EQ(run.score, c.score) << c.what;
    EXPECT_FLOAT_EQ(run.heroLife, c.heroLife) << c.what;
    EXPECT_FLOAT_EQ(run.enemyNow.life, c.enemyLife) << c.what;
    EXPECT_EQ(run.rewardCoin, c.rewardCoin) << c.what;
    EXPECT_EQ(landing.enemyHit, c.landing.enemyHit) << c.what;
    EXPECT_EQ(landing.heroDown, c.landing.heroDown) << c.what;
    EXPECT_EQ(landing.worth, c.landing.worth) << c.what;
  }
}

TEST(GameRun, ARemovalAndTheEnemysAttackSendTheirDamageAndTodaysColourCounts) {
  GameRun run = runInPlay();
  run.activeRole.attack = 18;
  run.advanceFlights(4.0);
  // Each attack only launches a flight and returns its id; the damage is fixed now but takes
  // effect when the flight lands. With the clock at 4.0, a flight of 0.4 s is due at 4.4.
  const int onEnemy = run.attackEnemy(6, 0.4);
  const int onHero = run.attackHero(0.7);
  ASSERT_EQ(run.flights.size(), 2u);
  EXPECT_EQ(run.flights[0].id, onEnemy);
  EXPECT_EQ(run.flights[0].kind, GameRun::FlightKind::HitOnEnemy);
  EXPECT_EQ(run.flights[0].value, RoleTables::heroAttackDamage(18, 6));
  EXPECT_DOUBLE_EQ(run.flights[0].arrivesAt, 4.4);
  EXPECT_EQ(run.flights[1].id, onHero);
  EXPECT_EQ(run.flights[1].value, run.enemyNow.damage);
  EXPECT_DOUBLE_EQ(run.flights[1].arrivesAt, 4.7);

  run.missionStarKind = 3;
  // Three of the five stars are of kind 3; the 2 and the 5 are passed over.
  for (int kind : {3, 2, 3, 5, 3}) run.countMissionStar(kind);
  EXPECT_EQ(run.missionStarNum, 3) << "stars of today's colour only";
  run.missionStarDone = true;
  run.countMissionStar(3);
  EXPECT_EQ(run.missionStarNum, 3) << "a done mission counts no more";
}

TEST(GameRun, AKillStartsTheEnemysWayOutWhichEndsOnTheRunsClock) {
  using Kind = GameRun::FlightKind;
  GameRun run = runInPlay();
  run.advanceFlights(7.0);
  // The first hit leaves some life; the second takes it all and launches the way out; the third
  // finds the enemy dying already and must not launch another.
  EXPECT_EQ(run.hitEnemy(1.0f), GameRun::EnemyHit::Hurt);
  EXPECT_EQ(run.flightsOf(Kind::EnemyOut), 0) << "no way out while life is left";
  EXPECT_EQ(run.hitEnemy(1e9f), GameRun::EnemyHit::Killed);
  EXPECT_EQ(run.hitEnemy(1e9f), GameRun::EnemyHit::Missed);
  ASSERT_EQ(run.flightsOf(Kind::EnemyOut), 1) << "one way out, however many hits";
  std::vector<Kind> arrived;
  int frame = 0;
  // The frame limit only keeps the loop from running forever if nothing arrives.
  while (arrived.empty() && frame < 600) {
    ++frame;
    for (const GameRun::Flight& f : run.advanceFlights(1.0f / 60)) arrived.push_back(f.kind);
  }
  EXPECT_EQ(arrived, std::vector<Kind>{Kind::EnemyOut});
  // 90 frames of 1/60 s, counted from the kill, although the clock already stood at 7.0.
  EXPECT_EQ(frame, 90) << "1.5 s of frames";
  EXPECT_TRUE(run.isEnemyDying()) << "until the next enemy's numbers come";
  // The arrival alone does not bring the new enemy: the run keeps the dead one's numbers until
  // meetEnemy replaces them.
  run.meetEnemy(RoleTables::nextEnemy(run.enemyBase));
  EXPECT_FALSE(run.isEnemyDying());
}

TEST(GameRun, ALevelIsJudgedAtItsEndByItsScoreWithWhatIsStillUnderWay) {
  using Kind = GameRun::FlightKind;
  struct Case {
    const char* what;
    int landed;
    Kind underWayKind;
    int underWay;
    bool passed;
  };
  // The goal is 1000. 900 landed plus 100 in flight just reaches it, and plus a waiting bonus of
  // 150 passes it. The 500 of an attack adds nothing, however large it is.
  const Case cases[] = {
      {"short of the goal", 900, Kind::Score, 0, false},
      {"the last number still flying", 900, Kind::Score, 100, true},
      {"the bonus waiting for its number", 900, Kind::Bonus, 150, true},
      {"an attack is no score", 900, Kind::HitOnEnemy, 500, false},
      {"the goal landed", 1000, Kind::Score, 0, true},
  };
  for (const Case& c : cases) {
    GameRun run = runInPlay();
    run.goal = 1000.0f;
    // go() puts the level in play and clears the verdict. It comes before the landing, because a
    // score that reaches the goal sets isPass and a later go() would wipe it out.
    run.go();
    run.landScore(static_cast<float>(c.landed));
    if (c.underWay > 0) run.launch(c.underWayKind, c.underWay, 2.0);
    // Asked before endLevel, which must come to the same answer, return it and store it in isPass.
    EXPECT_EQ(run.goalReachedWithFlights(), c.passed) << c.what;
    EXPECT_EQ(run.endLevel(), c.passed) << c.what;
    EXPECT_EQ(run.isPass, c.passed) << c.what;
    EXPECT_FALSE(run.isRunning) << c.what << ": the level is over";
    const int interval = run.enemyNow.interval;
    // Half a minute with a field that would allow attacks: ending the level has stopped the
    // enemy's clock too.
    EXPECT_EQ(run.advance(30.0f, kReady), 0) << c.what << ": no attack after the end";
    EXPECT_EQ(run.enemyNow.interval, interval) << c.what;
    run.go();
    EXPECT_TRUE(run.isRunning) << c.what;
    EXPECT_FALSE(run.isPass) << c.what << ": the next level is judged afresh";
  }
}

TEST(GameRun, ScoresLandAndPassTheLevelAtItsGoal) {
  GameRun run = runInPlay();
  run.goal = 1000.0f;
  run.score = 900;
  run.landScore(99.9f);
  // 900 + 99.9 is cut to 999. Rounding up would have made it 1000 and passed the level too early.
  EXPECT_EQ(run.score, 999) << "a landing score is cut to a whole number";
  EXPECT_FALSE(run.isPass);
  run.landScore(1.0f);
  EXPECT_EQ(run.score, 1000);
  // The pass comes with the landing that makes the score equal to the goal; it need not go above
  // it.
  EXPECT_TRUE(run.isPass);
}

TEST(GameRun, TheHerosLifeFallsToZeroAndHealsUpToItsMaximum) {
  GameRun run = runInPlay();
  // The result says whether the hero is out of life: false at 70 left, true once the life is at 0.
  EXPECT_FALSE(run.hitHero(30.0f));
  EXPECT_FLOAT_EQ(run.heroLife, 70.0f);
  run.healHero(20);
  EXPECT_FLOAT_EQ(run.heroLife, 90.0f);
  run.healHero(500);
  // 90 + 500 is held at the maximum of 100. In the same way the hit of 250 below stops at 0 and
  // does not go negative.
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
  // The damage to the enemy is multiplied by a factor that depends on the hero, so 10 points take
  // off 10 times the factor.
  const float factor = RoleTables::EnemyLifeAdditionCal(hero);
  const float hurt = RoleTables::lifeAfterEnemyKill(40.0f, 100.0f);
  // A kill also gives the hero life, but not beyond the maximum, as the third row shows. A hit on
  // an enemy already dying gives nothing, so one kill can't be rewarded twice.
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
    // Killed and Missed both leave a dying enemy; only Hurt leaves one with life.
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
  // What a save must hold when the enemy on the field is dying, since a dying enemy is not saved
  // itself.
  const Enemy_Struct next = RoleTables::nextEnemy(onField);
  // Life is cut to a whole number, 123.7 to 123, but 0.4 is saved as 1: a 0 would turn a living
  // enemy into a dead one.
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
    // 900 landed plus the 40 and the 5 still flying make 945, so points on their way are not lost
    // by saving.
    EXPECT_EQ(saved.score, 945) << c.what;
    // The hero's life is cut as well, from 57.9 to 57.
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
  // Takes the whole life at once, the state in which a revive is offered.
  ASSERT_TRUE(run.hitHero(run.heroMaxLife));
  const float enemyLife = run.enemyNow.life;

  // Gives back the hero's life and the enemy's full countdown and takes the level out of play. The
  // enemy's life is left alone.
  run.revive();
  EXPECT_EQ(run.reviveCount, 1);
  EXPECT_FLOAT_EQ(run.heroLife, run.heroMaxLife);
  EXPECT_EQ(run.enemyNow.interval, interval);
  EXPECT_FLOAT_EQ(run.enemyNow.life, enemyLife) << "the enemy keeps what it has lost";
  // Until the level is in play again its clock stands.
  EXPECT_FALSE(run.isRunning);
  // Three whole intervals pass without a tick, because the run is not in play until the flag is
  // set below.
  EXPECT_EQ(run.advance(3.0f * interval, kReady), 0);
  EXPECT_EQ(run.enemyNow.interval, interval);

  // In play again, the enemy's first attack comes a whole interval later.
  run.isRunning = true;
  run.startLevel();
  int attacks = 0;
  // Runs to one second short of the interval without an attack; the next second brings the first
  // one.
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
  // The stored and expected numbers stand in the order magic star, bomb, brush. The limit of five
  // holds for a new game's stock only, so 9 becomes 5 there but stays 9 in a continued game. The
  // tutorial lifts a 0 to 1 and leaves larger counts as they are.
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
  // The usable number is the smaller of this game's count and the stock: 4 and 1 give 1. In the
  // tutorial the stock is left out, so a count of 1 works with none in stock.
  const Case cases[] = {
      {"one left and in stock", 2, 7, false, true, 2},
      {"the stock is less than this game's count", 4, 1, false, true, 1},
      {"none left this game", 0, 7, false, false, 0},
      {"none in stock", 3, 0, false, false, 0},
      {"the tutorial lends without stock", 1, 0, true, true, 1},
      {"the tutorial lends no more than its count", 0, 0, true, false, 0},
  };
  // Each prop is tried alone, so a mix-up between their counts would show.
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
    // Two of each: two uses succeed and the third is refused. The used prop stands at 0, not
    // below, and the other two keep their 2.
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
  // A new game's stock of 9 bombs is cut to 5 here, so one use leaves the 4 expected below. The
  // brush goes from 1 to 0.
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
  // The saved 4 plus 3 make 7, which stays above five because the counts come from a save.
  EXPECT_EQ(continued.count(GameRun::Prop::Bomb), 7);
}
