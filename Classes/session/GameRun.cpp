#include "session/GameRun.h"

#include <algorithm>

#include "battle/RoleTables.h"
#include "session/LevelTables.h"

bool GameRun::isEnemyDying() const { return RoleTables::isEnemyDying(enemyNow.life); }

int GameRun::advance(float dt, const Field& field) {
  if (!isRunning) return 0;
  levelClock += dt;
  int attacks = 0;
  while (levelClock >= kEnemyTick) {
    levelClock -= kEnemyTick;
    if (heroLife <= 0 || isEnemyDying() || field.boardOver || !field.enemyReady) continue;
    enemyNow.interval -= 1;
    if (enemyNow.interval >= 1) continue;
    enemyNow.interval = enemyBase.interval;
    ++attacks;
  }
  return attacks;
}

void GameRun::startLevel() { levelClock = 0.0f; }

int GameRun::launch(FlightKind kind, int value, float seconds) {
  const int id = nextFlightId++;
  flights.push_back(Flight{id, kind, value, clock + seconds});
  return id;
}

int GameRun::endFlight(int id) {
  for (auto it = flights.begin(); it != flights.end(); ++it) {
    if (it->id != id) continue;
    const int value = it->value;
    flights.erase(it);
    return value;
  }
  return 0;
}

int GameRun::scoreInFlight() const {
  int sum = 0;
  for (const Flight& f : flights)
    if (f.kind == FlightKind::Score) sum += f.value;
  return sum;
}

int GameRun::flightsOf(FlightKind kind) const {
  int n = 0;
  for (const Flight& f : flights) n += f.kind == kind ? 1 : 0;
  return n;
}

void GameRun::landScore(float v) {
  score = LevelTables::scoreAfterAdd(score, v);
  if (LevelTables::isGoalReached(goal, score)) isPass = true;
}

bool GameRun::hitHero(float damage) {
  heroLife -= damage;
  if (heroLife > 0) return false;
  heroLife = 0;
  return true;
}

void GameRun::healHero(int n) {
  heroLife = std::min(heroLife + static_cast<float>(n), heroMaxLife);
}

GameRun::EnemyHit GameRun::hitEnemy(float damage) {
  const float life = enemyNow.life - damage * RoleTables::EnemyLifeAdditionCal(computedRole.roleID);
  if (life > 0) {
    enemyNow.life = life;
    return EnemyHit::Hurt;
  }
  if (isEnemyDying()) return EnemyHit::Missed;
  enemyNow.life = 0;
  if (heroLife < heroMaxLife) heroLife = RoleTables::lifeAfterEnemyKill(heroLife, heroMaxLife);
  return EnemyHit::Killed;
}

void GameRun::revive() {
  ++reviveCount;
  isRunning = false;
  heroLife = heroMaxLife;
  enemyNow.interval = enemyBase.interval;
}

SaveGameNumbers GameRun::saveNumbers() const {
  SaveGameNumbers numbers;
  numbers.score = score + scoreInFlight();
  const RoleTables::SavedEnemy enemy = RoleTables::enemyToSave(enemyBase, enemyNow.life);
  numbers.enemyLife = enemy.life;
  numbers.enemyId = enemy.id;
  numbers.enemyLevel = enemy.level;
  numbers.roleLife = static_cast<int>(heroLife);
  numbers.selectedRole = hero;
  return numbers;
}
