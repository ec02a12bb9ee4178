/*
 * Keeps the numbers of a run and delays their effects through flights, values that count only when
 * they land. launch queues a flight, advanceFlights removes and returns those that are due without
 * applying them, and land applies one. Bonus flights are held back there and are taken out by id
 * with endFlight. The enemy's attack countdown runs on its own clock in advance, which only
 * reports how many attacks fell due; attackHero puts the damage in flight.
 */
#include "session/GameRun.h"

#include <algorithm>

#include "battle/RoleTables.h"
#include "session/LevelTables.h"

bool GameRun::isEnemyDying() const { return RoleTables::isEnemyDying(enemyNow.life); }

int GameRun::advance(float dt, const Field& field) {
  if (!isRunning) return 0;
  levelClock += dt;
  int attacks = 0;
  // A long frame can hold several ticks, and the remainder stays in levelClock for the next call.
  while (levelClock >= kEnemyTick) {
    levelClock -= kEnemyTick;
    // The tick is already spent at this point, so time during which the enemy may not act is not
    // saved up for a burst of attacks later.
    if (heroLife <= 0 || isEnemyDying() || field.boardOver || !field.enemyReady) continue;
    enemyNow.interval -= 1;
    if (enemyNow.interval >= 1) continue;
    // With an interval of 3 the countdown goes 2, 1, 0, so the attack falls on the third tick and
    // the count starts again from the base.
    enemyNow.interval = enemyBase.interval;
    ++attacks;
  }
  return attacks;
}

void GameRun::startLevel() { levelClock = 0.0f; }

void GameRun::go() {
  isPass = false;
  isRunning = true;
}

bool GameRun::goalReachedWithFlights() const {
  return LevelTables::isGoalReached(goal, scoreWithFlights());
}

bool GameRun::endLevel() {
  // isPass is only ever raised here, so a pass already set by landScore stands.
  if (goalReachedWithFlights()) isPass = true;
  isRunning = false;
  return isPass;
}

int GameRun::launch(FlightKind kind, int value, double seconds) {
  const int id = nextFlightId++;
  // The arrival time is measured on the flights' clock, not on levelClock, so startLevel does not
  // disturb flights under way.
  flights.push_back(Flight{id, kind, value, clock + seconds});
  return id;
}

std::vector<GameRun::Flight> GameRun::advanceFlights(double dt) {
  // This clock does not depend on isRunning, so flights still land after endLevel has stopped the
  // enemy's ticks.
  clock += dt;
  // Flights that stay are moved to the front in launch order. One due within kArrivalSlack from
  // now already counts as arrived.
  const auto gone = std::stable_partition(flights.begin(), flights.end(), [this](const Flight& f) {
    return f.kind == FlightKind::Bonus || f.arrivesAt > clock + kArrivalSlack;
  });
  std::vector<Flight> arrived(gone, flights.end());
  flights.erase(gone, flights.end());
  // Effects are handed over by arrival time, and flights with equal times keep their launch order.
  std::stable_sort(arrived.begin(), arrived.end(),
                   [](const Flight& a, const Flight& b) { return a.arrivesAt < b.arrivesAt; });
  return arrived;
}

// The flight must already be out of the list, or scoreInFlight would count its points a second
// time beside the landed score. coinDraw matters only for a coin.
GameRun::Landing GameRun::land(const Flight& flight, float coinDraw) {
  Landing landing;
  const float value = static_cast<float>(flight.value);
  switch (flight.kind) {
    case FlightKind::Score:
    case FlightKind::Bonus:
      landScore(value);
      break;
    case FlightKind::HitOnEnemy:
      landing.enemyHit = hitEnemy(value);
      break;
    case FlightKind::HitOnHero:
      landing.heroDown = hitHero(value);
      break;
    case FlightKind::Coin:
      landing.worth = RoleTables::coinItemReward(level, activeRole.level, coinDraw);
      rewardCoin += landing.worth;
      break;
    case FlightKind::Heart:
      landing.worth = RoleTables::heartHealAmount(activeRole);
      healHero(landing.worth);
      break;
    case FlightKind::EnemyOut:
      // The battle line brings the next enemy (its figure and numbers).
      break;
  }
  return landing;
}

int GameRun::endFlight(int id) {
  for (auto it = flights.begin(); it != flights.end(); ++it) {
    if (it->id != id) continue;
    // The value is copied first because erase invalidates the iterator. An unknown id gives 0, so
    // ending a flight twice adds nothing.
    const int value = it->value;
    flights.erase(it);
    return value;
  }
  return 0;
}

int GameRun::scoreInFlight() const {
  int sum = 0;
  for (const Flight& f : flights)
    if (f.kind == FlightKind::Score || f.kind == FlightKind::Bonus) sum += f.value;
  return sum;
}

int GameRun::flightsOf(FlightKind kind) const {
  int n = 0;
  for (const Flight& f : flights) n += f.kind == kind ? 1 : 0;
  return n;
}

int GameRun::attackEnemy(int groupSize, double seconds) {
  // The attack strength is fixed at launch, while the factor in hitEnemy is applied on landing.
  return launch(FlightKind::HitOnEnemy, RoleTables::heroAttackDamage(activeRole.attack, groupSize),
                seconds);
}

int GameRun::attackHero(double seconds) {
  // The damage is taken from the enemy present now; a change of enemy before the landing does not
  // alter it.
  return launch(FlightKind::HitOnHero, enemyNow.damage, seconds);
}

void GameRun::countMissionStar(int kind) {
  if (!missionStarDone && kind == missionStarKind) ++missionStarNum;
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
  // The new life is kept local until the outcome is known: it is stored only for a hit the enemy
  // survives.
  const float life = enemyNow.life - damage * RoleTables::EnemyLifeAdditionCal(computedRole.roleID);
  if (life > 0) {
    enemyNow.life = life;
    return EnemyHit::Hurt;
  }
  // An enemy already dying takes no second kill, so several hits landing together change the
  // hero's life once and launch one EnemyOut.
  if (isEnemyDying()) return EnemyHit::Missed;
  enemyNow.life = 0;
  if (heroLife < heroMaxLife) heroLife = RoleTables::lifeAfterEnemyKill(heroLife, heroMaxLife);
  launch(FlightKind::EnemyOut, 0, kEnemyOutTime);
  return EnemyHit::Killed;
}

GameRun::PropCounts GameRun::PropCounts::atStart(bool continued, bool tutorial,
                                                 int magicStarStored, int bombStored,
                                                 int brushStored) {
  PropCounts counts;
  counts.fromSave = continued;
  auto fromStore = [continued](int stored) {
    // A continued game takes its saved counts as they are; a new one takes the stock up to the
    // limit.
    return continued ? stored : std::min(stored, kPropLimitPerGame);
  };
  counts.magicStar = fromStore(magicStarStored);
  counts.bomb = fromStore(bombStored);
  counts.brush = fromStore(brushStored);
  // The tutorial needs one of each prop to show, even with an empty stock.
  if (tutorial) {
    counts.magicStar = std::max(counts.magicStar, 1);
    counts.bomb = std::max(counts.bomb, 1);
    counts.brush = std::max(counts.brush, 1);
  }
  return counts;
}

int GameRun::PropCounts::count(Prop prop) const {
  switch (prop) {
    case Prop::MagicStar:
      return magicStar;
    case Prop::Bomb:
      return bomb;
    case Prop::Brush:
      return brush;
  }
  return 0;
}

void GameRun::PropCounts::setCount(Prop prop, int n) {
  switch (prop) {
    case Prop::MagicStar:
      magicStar = n;
      break;
    case Prop::Bomb:
      bomb = n;
      break;
    case Prop::Brush:
      brush = n;
      break;
  }
}

bool GameRun::PropCounts::mayUse(Prop prop, int stock, bool tutorial) const {
  return (tutorial || stock >= 1) && count(prop) >= 1;
}

int GameRun::PropCounts::usable(Prop prop, int stock, bool tutorial) const {
  // With 5 left for this game but 2 in stock, 2 can be used; the tutorial ignores the stock.
  return tutorial ? count(prop) : std::min(count(prop), stock);
}

// Lowers only this game's count. The stock is neither checked nor changed here; mayUse is the test
// that includes it.
bool GameRun::PropCounts::use(Prop prop) {
  const int n = count(prop);
  if (n < 1) return false;
  setCount(prop, n - 1);
  return true;
}

void GameRun::revive() {
  ++reviveCount;
  // The run stays stopped until go is called. The enemy keeps its life, but its countdown starts
  // over, so it does not strike at once.
  isRunning = false;
  heroLife = heroMaxLife;
  enemyNow.interval = enemyBase.interval;
}

SaveGameNumbers GameRun::saveNumbers() const {
  SaveGameNumbers numbers;
  // Points still in flight are saved as scored, because the flights themselves are not part of the
  // saved numbers.
  numbers.score = scoreWithFlights();
  const RoleTables::SavedEnemy enemy = RoleTables::enemyToSave(enemyBase, enemyNow.life);
  numbers.enemyLife = enemy.life;
  numbers.enemyId = enemy.id;
  numbers.enemyLevel = enemy.level;
  // The fraction is dropped: a life of 57.8 is saved as 57.
  numbers.roleLife = static_cast<int>(heroLife);
  numbers.selectedRole = hero;
  numbers.magicStarCount = props.magicStar;
  numbers.bombCount = props.bomb;
  numbers.brushCount = props.brush;
  return numbers;
}
