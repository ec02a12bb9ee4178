#include "session/GameRun.h"

#include "battle/RoleTables.h"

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

SaveGameNumbers GameRun::saveNumbers() const {
  SaveGameNumbers numbers;
  numbers.score = score + scoreInFlight;
  const RoleTables::SavedEnemy enemy = RoleTables::enemyToSave(enemyBase, enemyNow.life);
  numbers.enemyLife = enemy.life;
  numbers.enemyId = enemy.id;
  numbers.enemyLevel = enemy.level;
  numbers.roleLife = static_cast<int>(heroLife);
  numbers.selectedRole = hero;
  return numbers;
}
