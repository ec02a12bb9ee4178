/*
 * Supplies the battle's numbers: hero figures, enemy strength, damage, healing, prices and attack
 * star looks, worked out from constant tables and short formulas. Hero questions go from a role id
 * 1..8 to a table row, enemy questions from an ordinal, and the figures then grow or are scaled
 * from there. Enemy records are built for a new, a next or a continued enemy, and the save
 * functions are a pair that must agree on what a dead enemy turns into. Nothing here keeps
 * changing state, so the functions can be called in any order.
 */
#include "battle/RoleTables.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace RoleTables {

namespace {

// A run of levels first..last sharing one value; the tables below are
// written as such runs, the way the game's balance sheet lists them.
template <typename T>
struct Run {
  // Both ends are inclusive and count from 1.
  int first;
  int last;
  T value;
};

// N is the table's length and R is deduced from the run list. Level L lands at index L - 1, so the
// run {11, 20, 65} fills indexes 10 to 19.
template <typename T, size_t N, size_t R>
constexpr std::array<T, N> expand(const Run<T> (&runs)[R]) {
  // The array starts at zero, so a level that no run covers would read as 0. The runs have to
  // cover 1..N without a gap and must not reach past N.
  std::array<T, N> out{};
  for (size_t r = 0; r < R; ++r) {
    for (int level = runs[r].first; level <= runs[r].last; ++level) {
      out[static_cast<size_t>(level - 1)] = runs[r].value;
    }
  }
  return out;
}

constexpr Run<float> kHeroBaseLifeRuns[] = {
    {1, 10, 60.0f},  {11, 20, 65.0f},  {21, 30, 70.0f},  {31, 40, 80.0f},
    {41, 50, 90.0f}, {51, 69, 100.0f}, {70, 89, 110.0f}, {90, 100, 120.0f},
};

// The early enemies alternate between 2000 and 3000 on purpose: every third
// one is a tougher wave before the curve starts to climb at 11.
constexpr Run<float> kEnemyLifeRuns[] = {
    {1, 1, 1000.0f},   {2, 2, 2000.0f},   {3, 3, 3000.0f},    {4, 5, 2000.0f},   {6, 6, 3000.0f},
    {7, 8, 2000.0f},   {9, 10, 3000.0f},  {11, 11, 3000.0f},  {12, 15, 4000.0f}, {16, 20, 4000.0f},
    {21, 30, 5000.0f}, {31, 50, 5000.0f}, {51, 69, 6000.0f},  {70, 70, 6000.0f}, {71, 79, 7000.0f},
    {80, 80, 7000.0f}, {81, 89, 8000.0f}, {90, 100, 8000.0f},
};

// The attack interval shrinks as the enemy's ordinal grows, from 9 down to 3, while the damage per
// hit below rises from 5 to 20.
constexpr Run<int> kEnemyIntervalRuns[] = {
    {1, 10, 9}, {11, 15, 8}, {16, 20, 7}, {21, 30, 6}, {31, 50, 5}, {51, 69, 4}, {70, 100, 3},
};

constexpr Run<int> kEnemyDamageRuns[] = {
    {1, 10, 5},   {11, 15, 6},  {16, 20, 7},  {21, 30, 8},   {31, 50, 9},
    {51, 69, 10}, {70, 79, 12}, {80, 89, 15}, {90, 100, 20},
};

// Index is role id - 1. These factors fall while the base attack rises, which keeps the heroes
// close together: at level 1, hero 1 has 10 × 0.8 = 8 and hero 8 has 30 × 0.3 = 9.
constexpr float kDamageFactor[kRoleCount] = {0.8f, 0.7f, 0.6f, 0.55f, 0.5f, 0.45f, 0.35f, 0.3f};
constexpr float kSkillFactor[kRoleCount] = {1.0f, 0.8f, 0.7f, 0.65f, 0.6f, 0.5f, 0.4f, 0.35f};

constexpr int kRolePrice[kRoleCount] = {0, 8888, 15888, 18888, 28888, 38888, 48888, 58888};
constexpr float kRoleBarWidth[kRoleCount] = {0.3f, 0.5f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f, 1.0f};

// Index L is the price of going from L to L + 1; index 0 is never asked for.
constexpr std::array<int, 100> buildUpgradePrices() {
  std::array<int, 100> out{};
  for (int level = 1; level < 100; ++level) {
    int price = 0;
    if (level <= 9) {
      price = 100 * (level + 1);
    } else if (level <= 27) {
      // Continues from the 1000 of level 9: level 10 costs 1500 and level 27 costs 1500 + 500 × 17
      // = 10000, the flat price of the next band.
      price = 1500 + 500 * (level - 10);
    } else if (level <= 39) {
      price = 10000;
    } else {
      // From 40 on, in thousands of coins, one step per ten levels: the later
      // levels cost more than the earlier ones, never less.
      constexpr int kLateThousands[] = {10, 20, 40, 60, 80, 100};
      // Level 40 takes entry 0 and still costs 10000; level 99 takes entry 5, the last one, and
      // costs 100000. A longer price table would need more entries here.
      price = 1000 * kLateThousands[(level - 40) / 10];
    }
    out[static_cast<size_t>(level)] = price;
  }
  return out;
}
constexpr std::array<int, 100> kUpgradePrice = buildUpgradePrices();

// Attack star looks by tier (level - 1) / 5, tiers 0..20 (levels 1..105).
constexpr AttackItemLook kAttackLooks[] = {
    {0.4f, 0, 0, 0},    {0.4f, 1, 60, 0},   {0.5f, 0, 0, 0},   {0.5f, 1, 60, 0},
    {0.5f, 2, 60, 180}, {0.7f, 0, 0, 0},    {0.7f, 1, 60, 0},  {0.7f, 2, 60, 180},
    {0.7f, 3, 90, 120}, {0.8f, 0, 0, 0},    {0.8f, 1, 60, 0},  {0.8f, 2, 60, 180},
    {0.8f, 3, 90, 120}, {0.8f, 4, 60, 90},  {0.9f, 0, 0, 0},   {0.9f, 1, 60, 0},
    {0.9f, 2, 60, 180}, {0.9f, 3, 90, 120}, {0.9f, 4, 60, 90}, {0.9f, 5, 90, 72},
    {0.9f, 5, 90, 72},
};
// Taken from the array itself, so the bounds check in attackItemLook follows when a tier is added
// or dropped.
constexpr int kAttackLookTiers = static_cast<int>(sizeof(kAttackLooks) / sizeof(kAttackLooks[0]));

bool isRoleId(int roleId) { return roleId >= 1 && roleId <= kRoleCount; }

// An unknown id falls back to row 0, hero 1, so the result can index any table with one row per
// hero.
size_t rowOf(int roleId) { return isRoleId(roleId) ? static_cast<size_t>(roleId - 1) : 0; }

// Clamps a level into the 1..100 rows of a by-level table; callers handle
// levels above 100 themselves.
size_t levelRow(int level) { return static_cast<size_t>(std::max(level, 1) - 1); }

// Casting a float outside int's range, or NaN, is undefined in C++, so such values are caught
// first: NaN gives 0 and the rest the nearest limit. The negated comparisons let NaN fall into the
// first branch. INT_MAX as a float rounds up to 2^31, hence the strict "less than".
int truncToInt(float v) {
  if (!(v > static_cast<float>(INT_MIN))) return v != v ? 0 : INT_MIN;
  if (!(v < static_cast<float>(INT_MAX))) return INT_MAX;
  return static_cast<int>(v);
}

int truncToInt(double v) {
  if (!(v > static_cast<double>(INT_MIN))) return v != v ? 0 : INT_MIN;
  if (!(v < static_cast<double>(INT_MAX))) return INT_MAX;
  return static_cast<int>(v);
}

}  // namespace

// Columns follow Role_Struct: id, highest level, level, life, attack, skill, with the figures
// those of level 1. Rows must stay in id order, because lookups go by position and not by the id
// column.
const std::array<Role_Struct, kRoleCount> roleBaseTable = {{
    {1, 30, 1, 8, 10, 12},
    {2, 50, 1, 10, 12, 14},
    {3, 60, 1, 12, 15, 16},
    {4, 60, 1, 16, 20, 18},
    {5, 80, 1, 20, 20, 20},
    {6, 80, 1, 24, 24, 24},
    {7, 100, 1, 28, 30, 30},
    {8, 100, 1, 32, 30, 36},
}};

const std::array<float, 100> heroBaseLifeTable = expand<float, 100>(kHeroBaseLifeRuns);
const std::array<float, 100> enemyLifeTable = expand<float, 100>(kEnemyLifeRuns);
const std::array<int, 100> enemyIntervalTable = expand<int, 100>(kEnemyIntervalRuns);
const std::array<int, 100> enemyDamageTable = expand<int, 100>(kEnemyDamageRuns);

Role_Struct roleBaseRow(int roleId) { return roleBaseTable[rowOf(roleId)]; }

// Each level above 1 adds an eighth of the base: base 8 at level 30 gives 8 + 29 = 37. Level 0
// falls one step below the base, to 7.
float lifeAtLevel(int base, int level) {
  const float b = static_cast<float>(base);
  return b + b * static_cast<float>(level - 1) * 0.125f;
}

// Grows by a tenth of the base per level: base 10 at level 30 gives 39.
float attackAtLevel(int base, int level) {
  const float b = static_cast<float>(base);
  return b + b * static_cast<float>(level - 1) / 10.0f;
}

// Grows by a twelfth of the base per level: base 12 at level 30 gives 41.
float skillAtLevel(int base, int level) {
  const float b = static_cast<float>(base);
  return b + static_cast<float>(level - 1) * b / 12.0f;
}

Role_Struct computeRole(int roleId, int level) {
  const Role_Struct& row = roleBaseTable[rowOf(roleId)];
  // A stored level is outside input: it stays within 0 (a hero whose level
  // was never written) and the hero's maximum.
  level = std::min(std::max(level, 0), row.maxLevel);
  Role_Struct out;
  // Keeps the id as asked for, even when an unknown one has borrowed hero 1's row for its figures.
  out.roleID = roleId;
  out.maxLevel = row.maxLevel;
  out.level = level;
  // Fractions are dropped only after the whole growth is computed, so they do not add up from
  // level to level.
  out.life = truncToInt(lifeAtLevel(row.life, level));
  out.attack = truncToInt(attackAtLevel(row.attack, level));
  out.skill = truncToInt(skillAtLevel(row.skill, level));
  return out;
}

// The figure at this level as a part of the same hero's figure at its highest level, without
// rounding to whole numbers: hero 1's life at level 1 is 8 / 37, about 0.22, and at level 30
// exactly 1.
float figureShare(int roleId, RoleFigure figure, int level) {
  const Role_Struct& row = roleBaseTable[rowOf(roleId)];
  level = std::min(std::max(level, 0), row.maxLevel);
  float now = 0.0f;
  float top = 0.0f;
  switch (figure) {
    case RoleFigure::Life:
      now = lifeAtLevel(row.life, level);
      top = lifeAtLevel(row.life, row.maxLevel);
      break;
    case RoleFigure::Attack:
      now = attackAtLevel(row.attack, level);
      top = attackAtLevel(row.attack, row.maxLevel);
      break;
    case RoleFigure::Skill:
      now = skillAtLevel(row.skill, level);
      top = skillAtLevel(row.skill, row.maxLevel);
      break;
  }
  // The top stays 0 if the figure matches no case; the share is then 0 instead of a division by
  // zero.
  return top != 0.0f ? now / top : 0.0f;
}

float heroBaseLifeForLevel(int missionLevel) {
  // This test has to come before the lookup: levelRow raises levels below 1 to the first row but
  // sets no upper limit.
  if (missionLevel > 100) return kHeroBaseLifeAbove100;
  return heroBaseLifeTable[levelRow(missionLevel)];
}

float heroMaxLife(int missionLevel, int lifeBonus, bool lifeProp) {
  // The hero's bonus is added before the prop's factor, so the prop multiplies both parts.
  float life = heroBaseLifeForLevel(missionLevel) + static_cast<float>(lifeBonus);
  if (lifeProp) life *= kBonusPropFactor;
  return life;
}

float EnemyLifeAdditionCal(int roleId) {
  // An unknown id leaves the damage unscaled, unlike the row lookups, which fall back to hero 1.
  return isRoleId(roleId) ? kDamageFactor[roleId - 1] : 1.0f;
}

float roleAdditionCal(int roleId) { return isRoleId(roleId) ? kSkillFactor[roleId - 1] : 1.0f; }

int heroAttackDamage(int attack, int stars) {
  // The stars count by their square: attack 10 with 5 stars gives 10 + 125 = 135. The sum is made
  // in long long and then clamped to int's range.
  const long long damage = static_cast<long long>(attack) + 5LL * stars * stars;
  return static_cast<int>(std::clamp<long long>(damage, INT_MIN, INT_MAX));
}

float enemyLifeLoss(int damage, int roleId) {
  return static_cast<float>(damage) * EnemyLifeAdditionCal(roleId);
}

int skillScoreBonus(int skill, int roleId) {
  return truncToInt(static_cast<float>(skill) * roleAdditionCal(roleId));
}

HeroPower heroPower(int roleId) {
  using A = HeroAttachment;
  using O = HeroOpening;
  // attachment, first-level opening, next-level opening, free revive
  static const HeroPower kPowers[kRoleCount] = {
      {A::None, O::None, O::None, false},            // 1
      {A::None, O::None, O::None, false},            // 2
      {A::Hammer, O::None, O::None, false},          // 3
      {A::Heart, O::None, O::None, false},           // 4
      {A::Coins, O::None, O::None, false},           // 5
      {A::None, O::LuckyBox, O::None, false},        // 6
      {A::None, O::None, O::None, true},             // 7
      {A::None, O::LuckyWand, O::LuckyWand, false},  // 8
  };
  // An unknown id gets a default HeroPower, not hero 1's row.
  return isRoleId(roleId) ? kPowers[roleId - 1] : HeroPower{};
}

float enemyLifeForLevel(int enemyLevel) {
  if (enemyLevel > 100) return kEnemyLifeAbove100;
  return enemyLifeTable[levelRow(enemyLevel)];
}

int enemyIntervalForLevel(int enemyLevel) {
  if (enemyLevel > 100) return kEnemyIntervalAbove100;
  return enemyIntervalTable[levelRow(enemyLevel)];
}

int enemyDamageForLevel(int enemyLevel) {
  if (enemyLevel > 100) return kEnemyDamageAbove100;
  return enemyDamageTable[levelRow(enemyLevel)];
}

Enemy_Struct enemyForLevel(int id, int enemyLevel) {
  Enemy_Struct out;
  out.id = id;
  out.level = enemyLevel;
  out.life = enemyLifeForLevel(enemyLevel);
  out.interval = enemyIntervalForLevel(enemyLevel);
  out.damage = enemyDamageForLevel(enemyLevel);
  return out;
}

Enemy_Struct firstEnemy(int id) { return enemyForLevel(id, 1); }

// Only the ordinal and the life follow the saved level; interval and damage stay those of the
// first enemy. A saved level 25 gives life 5000 with interval 9 and damage 5.
Enemy_Struct continuedEnemy(int id, int savedLevel) {
  Enemy_Struct out = firstEnemy(id);
  out.level = savedLevel;
  out.life = enemyLifeForLevel(savedLevel);
  return out;
}

Enemy_Struct nextEnemy(const Enemy_Struct& current) {
  // Stops at INT_MAX, since adding 1 there would overflow.
  const int level = current.level < INT_MAX ? current.level + 1 : INT_MAX;
  return enemyForLevel(nextEnemyId(current.id), level);
}

// Written as a negation so that a NaN life counts as dying too.
bool isEnemyDying(float life) { return !(life > 0.0f); }

SavedEnemy enemyToSave(const Enemy_Struct& base, float life) {
  if (!isEnemyDying(life)) {
    // A living enemy is saved with at least 1, so a life of 0.4 does not become 0, which loading
    // takes for a dead enemy. The upper limit of 2e9 keeps the cast within int's range.
    return SavedEnemy{base.id, base.level, std::max(1, static_cast<int>(std::min(life, 2e9f)))};
  }
  // A dying enemy is not saved; its successor is, at full life.
  const Enemy_Struct next = nextEnemy(base);
  return SavedEnemy{next.id, next.level, static_cast<int>(next.life)};
}

ContinuedEnemy continuedEnemyFromSave(int savedId, int savedLevel, int savedLife) {
  // The saved id passes through firstEnemyId, which replaces one outside 1..8 with 2.
  const Enemy_Struct saved = continuedEnemy(firstEnemyId(false, true, savedId), savedLevel);
  if (savedLife > 0) return ContinuedEnemy{saved, static_cast<float>(savedLife)};
  // As if the next enemy had been saved (enemyToSave).
  const Enemy_Struct next = nextEnemy(saved);
  // Built again through continuedEnemy, so the interval and damage match what loading a saved
  // successor gives. Saved id 8, level 3, life 0 becomes id 1, level 4, life 2000.
  const Enemy_Struct read = continuedEnemy(next.id, next.level);
  return ContinuedEnemy{read, read.life};
}

int firstEnemyId(bool tutorial, bool continued, int savedId) {
  // A continued game takes precedence over the tutorial flag.
  if (continued) return isRoleId(savedId) ? savedId : 2;
  return tutorial ? 8 : 2;
}

// Ids go round: 8 leads back to 1, and so does any id outside 1..8.
int nextEnemyId(int id) { return (id >= 1 && id < kRoleCount) ? id + 1 : 1; }

int enemyIdForOrdinal(int firstId, int ordinal) {
  if (!isRoleId(firstId)) firstId = 1;
  if (ordinal < 1) return firstId;
  // Gives the same id as stepping ordinal - 1 times with nextEnemyId: from first id 2, ordinal 7
  // is 8, ordinal 8 is 1 and ordinal 9 is 2 again. The inner remainder is taken before adding, so
  // a huge ordinal cannot overflow.
  return (firstId - 1 + (ordinal - 1) % kRoleCount) % kRoleCount + 1;
}

K_Item_Type attackItemForRole(int roleId) {
  return static_cast<K_Item_Type>(K_Item_Attack1 + static_cast<int>(rowOf(roleId)));
}

float attackFlightTime(float distance) { return distance / kAttackSpeed; }

AttackItemLook attackItemLook(int heroLevel) {
  // Integer division truncates toward zero, so levels 0 down to -3 land in
  // tier 0 like level 1; anything further out keeps the plain full-size star.
  const int tier = (heroLevel - 1) / 5;
  // Level 105 gives tier 20, the last row; level 106 gives 21 and gets the default look.
  if (tier < 0 || tier >= kAttackLookTiers) return AttackItemLook{};
  return kAttackLooks[tier];
}

float satelliteAngle(const AttackItemLook& look, int k) {
  // fmod keeps the sign of its first operand, so a negative angle needs the full turn added below.
  // First angle 90 with step 120 gives 90, 210 and 330 for k = 0, 1, 2.
  const float angle = std::fmod(look.firstAngle + look.angleStep * static_cast<float>(k), 360.0f);
  return angle < 0.0f ? angle + 360.0f : angle;
}

float lifeAfterEnemyKill(float life, float maxLife) {
  // A life already at or above the maximum is returned as it is, not cut down; lifeAfterHeal does
  // cut it.
  if (!(life < maxLife)) return life;
  return std::min(life + kEnemyKillHeal, maxLife);
}

int heartHealAmount(const Role_Struct& activeRole) {
  const float life = static_cast<float>(activeRole.life);
  // The growth is applied to the life in the record as passed in. A record with life 10 at level 3
  // gives 12.5, times 1.5 is 18.75, cut to 18.
  const float grown = life + static_cast<float>(activeRole.level - 1) * life * 0.125f;
  return truncToInt(grown * 1.5f);
}

float lifeAfterHeal(float life, float amount, float maxLife) {
  return std::min(life + amount, maxLife);
}

float hammerScore(int attack) { return static_cast<float>(attack) * 2.5f + 100.0f; }

int coinItemReward(int missionLevel, int heroLevel, double r) {
  // The fraction is dropped after the sum: mission 3, hero level 2 and r = 0.5 give 15 coins.
  return truncToInt(static_cast<double>(missionLevel) + static_cast<double>(heroLevel) + r * 20.0);
}

int rolePrice(int roleId) { return kRolePrice[rowOf(roleId)]; }

float roleBarWidth(int roleId) { return kRoleBarWidth[rowOf(roleId)]; }

int upgradePriceForLevel(int level) {
  // Level 100 has no next level to buy, and index 0 of the table is never filled, so both ends
  // answer 0.
  if (level < 1 || level > 99) return 0;
  return kUpgradePrice[static_cast<size_t>(level)];
}

}  // namespace RoleTables
