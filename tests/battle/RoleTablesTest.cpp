// The battle's number tables read back at their boundaries, the growth of the
// heroes' figures by level and the damage an attack does on arrival.
#include <gtest/gtest.h>

#include <vector>

#include "battle/RoleTables.h"

using namespace RoleTables;

namespace {

// ---- Heroes -------------------------------------------------------------------

TEST(RoleTables, BaseTableFirstAndLastRowAndUnknownIds) {
  // The row reads id, maximum level, starting level, life, attack, skill, so hero 1 stops at level
  // 30 and starts with 8, 10 and 12. Comparing the first and last rows whole catches a column that
  // is swapped or shifted in either of them.
  EXPECT_EQ(roleBaseRow(1), (Role_Struct{1, 30, 1, 8, 10, 12}));
  EXPECT_EQ(roleBaseRow(8), (Role_Struct{8, 100, 1, 32, 30, 36}));
  // An unknown id is drawn as hero 1, so it also takes hero 1's figures.
  for (int id : {0, 9, -1, 1000}) EXPECT_EQ(roleBaseRow(id), roleBaseRow(1)) << id;
  // A row must carry the id it is looked up by, and level 1, because growth is counted in steps
  // above level 1 and the row's figures are used there unchanged.
  for (int id = 1; id <= kRoleCount; ++id) {
    EXPECT_EQ(roleBaseRow(id).roleID, id);
    EXPECT_EQ(roleBaseRow(id).level, 1);
  }
}

// One hero at one level with the whole-number figures computeRole must give. The three figures are
// listed separately because each grows at its own rate.
struct GrowthCase {
  int hero;
  int level;
  int life;
  int attack;
  int skill;
};

TEST(RoleTables, GrowthByLevelTruncatesEachFigure) {
  // The numbers fit base + (level - 1) * base / 8 for life, / 10 for attack and / 12 for skill.
  // Hero 8 at level 100 gets life 32 + 99 * 4 = 428, attack 30 + 99 * 3 = 327 and skill 36 + 99 *
  // 3 = 333. At level 0 the same sum takes one step off, so hero 2 has 10 - 1.25 = 8.75 life, kept
  // as 8.
  const GrowthCase cases[] = {
      {1, 1, 8, 10, 12},                         // base row
      {1, 2, 9, 11, 13},   {1, 30, 37, 39, 41},  // hero 1 at its maximum
      {2, 4, 13, 15, 17},                        // 13.75, 15.6, 17.5: all truncated, none rounded
      {3, 2, 13, 16, 17},                        // 13.5, 16.5, 17.33
      {4, 7, 28, 32, 27},  {5, 13, 50, 44, 40},
      {7, 11, 63, 60, 55}, {8, 100, 428, 327, 333},  // hero 8 at its maximum
      {2, 0, 8, 10, 12},                             // level 0 (never upgraded): 8.75, 10.8, 12.83
  };
  for (const GrowthCase& c : cases) {
    const Role_Struct r = computeRole(c.hero, c.level);
    EXPECT_EQ(r.roleID, c.hero);
    // The level comes back as it was passed in, even 0, which lies below the first row of the
    // table.
    EXPECT_EQ(r.level, c.level);
    EXPECT_EQ(r.maxLevel, roleBaseRow(c.hero).maxLevel);
    EXPECT_EQ(r.life, c.life) << "hero " << c.hero << " level " << c.level;
    EXPECT_EQ(r.attack, c.attack) << "hero " << c.hero << " level " << c.level;
    EXPECT_EQ(r.skill, c.skill) << "hero " << c.hero << " level " << c.level;
  }
}

// The at-level functions take a base figure and a level and keep the fraction that computeRole
// drops. figureShare divides the figure at a level by the same hero's figure at the maximum level,
// so hero 1 starts with 8 / 37 of a full life bar. Hero 3's skill at level 2 has to use 17.33, not
// 17, in that division.
TEST(RoleTables, GrowthFormulasStayUntruncatedForTheShopBars) {
  EXPECT_FLOAT_EQ(lifeAtLevel(12, 2), 13.5f);
  EXPECT_FLOAT_EQ(attackAtLevel(15, 2), 16.5f);
  EXPECT_FLOAT_EQ(skillAtLevel(16, 2), 16.0f + 16.0f / 12.0f);
  EXPECT_FLOAT_EQ(figureShare(1, RoleFigure::Life, 1), 8.0f / 37.0f);
  EXPECT_FLOAT_EQ(figureShare(8, RoleFigure::Attack, 1), 30.0f / 327.0f);
  EXPECT_FLOAT_EQ(figureShare(3, RoleFigure::Skill, 2),
                  (16.0f + 16.0f / 12.0f) / (16.0f + 59.0f * 16.0f / 12.0f));
  // At the maximum level both sides of the division are the same figure, so each bar must be
  // exactly full, whatever the hero's ceiling is.
  for (int id = 1; id <= kRoleCount; ++id) {
    const int top = roleBaseRow(id).maxLevel;
    for (RoleFigure f : {RoleFigure::Life, RoleFigure::Attack, RoleFigure::Skill}) {
      EXPECT_FLOAT_EQ(figureShare(id, f, top), 1.0f) << id;
    }
  }
}

// The id survives here although roleBaseRow(9) returns a row with id 1. This matters to code that
// passes the record's id on: the factor lookups treat 9 as unknown and give 1.0, where id 1 would
// give 0.8 for damage.
TEST(RoleTables, UnknownHeroKeepsItsIdButTakesHeroOnesFigures) {
  const Role_Struct r = computeRole(9, 2);
  EXPECT_EQ(r.roleID, 9);
  EXPECT_EQ(r.maxLevel, 30);
  EXPECT_EQ(r.life, 9);
  EXPECT_EQ(r.attack, 11);
  EXPECT_EQ(r.skill, 13);
}

// The rows stand in pairs on both sides of each step, such as 10 and 11 or 69 and 70, so an edge
// that moves by one level fails. The steps are uneven, and levels outside 1 to 100 take the lowest
// value, 60.
TEST(RoleTables, HeroBaseLifeAtEveryStepOfTheMissionTable) {
  const struct {
    int level;
    float life;
  } cases[] = {
      {-5, 60},  {0, 60},   {1, 60},   {10, 60},   {11, 65},  {20, 65},  {21, 70},
      {30, 70},  {31, 80},  {40, 80},  {41, 90},   {50, 90},  {51, 100}, {69, 100},
      {70, 110}, {89, 110}, {90, 120}, {100, 120}, {101, 60}, {500, 60},
  };
  for (const auto& c : cases) EXPECT_EQ(heroBaseLifeForLevel(c.level), c.life) << c.level;
}

TEST(RoleTables, HeroMaxLifeAddsTheHeroAndTheLifeProp) {
  // The maximum is the base life for the level plus the hero's life: 60 + 8 = 68 at level 1 and
  // 120 + 428 = 548 at level 100.
  EXPECT_FLOAT_EQ(heroMaxLife(1, computeRole(1, 1).life, false), 68.0f);
  EXPECT_FLOAT_EQ(heroMaxLife(100, computeRole(8, 100).life, false), 548.0f);
  // Past the table the base drops back to 60.
  EXPECT_FLOAT_EQ(heroMaxLife(101, computeRole(8, 100).life, false), 488.0f);
  // The prop raises the sum by a tenth, not just the base: (60 + 8) * 1.1 = 74.8, where raising
  // the base alone would give 74.
  EXPECT_FLOAT_EQ(heroMaxLife(1, 8, true), 68.0f * 1.1f);
  EXPECT_FLOAT_EQ(heroMaxLife(90, 40, true), 160.0f * 1.1f);
}

// ---- Factors and damage --------------------------------------------------------

TEST(RoleTables, FactorsByHeroWithOneForUnknownIds) {
  // Both factors fall as the hero id rises, which tempers the higher figures of the later heroes.
  // An unknown id gets a neutral 1.0 in both columns and not hero 1's row, unlike the lookup of
  // the base figures.
  const struct {
    int id;
    float damage;
    float skill;
  } cases[] = {
      {1, 0.8f, 1.0f}, {2, 0.7f, 0.8f},  {3, 0.6f, 0.7f},  {4, 0.55f, 0.65f},
      {5, 0.5f, 0.6f}, {6, 0.45f, 0.5f}, {7, 0.35f, 0.4f}, {8, 0.3f, 0.35f},
      {0, 1.0f, 1.0f}, {9, 1.0f, 1.0f},  {-3, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnemyLifeAdditionCal(c.id), c.damage) << c.id;
    EXPECT_EQ(roleAdditionCal(c.id), c.skill) << c.id;
  }
}

TEST(RoleTables, DamageOnArrivalGrowsWithTheSquareOfTheGroup) {
  // The first row works out as 10 + 5 * 2 * 2 = 30 damage, of which the enemy loses 30 * 0.8 = 24.
  // For hero 3 at level 2 the attack going in is the truncated 16, so three stars give 16 + 45 =
  // 61. With a hundred stars the square outweighs the hero: 30 + 50000.
  const struct {
    int hero;
    int level;
    int stars;
    int damage;  // attack + 5 n^2
    float loss;  // what the enemy loses
  } cases[] = {
      {1, 1, 2, 30, 30 * 0.8f},    {1, 30, 2, 59, 59 * 0.8f},     {3, 2, 3, 61, 61 * 0.6f},
      {4, 7, 5, 157, 157 * 0.55f}, {8, 100, 10, 827, 827 * 0.3f}, {8, 1, 100, 50030, 50030 * 0.3f},
  };
  for (const auto& c : cases) {
    const Role_Struct r = computeRole(c.hero, c.level);
    // The damage stays a whole number and does not yet depend on the hero's factor. enemyLifeLoss
    // applies that factor afterwards, which is why the hero id is passed a second time.
    const int damage = heroAttackDamage(r.attack, c.stars);
    EXPECT_EQ(damage, c.damage) << "hero " << c.hero;
    EXPECT_FLOAT_EQ(enemyLifeLoss(damage, c.hero), c.loss) << "hero " << c.hero;
  }
  // An id outside the table has factor 1.0, so the damage passes through unchanged.
  EXPECT_FLOAT_EQ(enemyLifeLoss(30, 0), 30.0f);
}

TEST(RoleTables, SkillScoreBonusTruncatesInSinglePrecision) {
  const struct {
    int hero;
    int level;
    int bonus;
  } cases[] = {
      {1, 1, 12},     // 12 * 1.0
      {2, 1, 11},     // 14 * 0.8 = 11.2
      {3, 2, 11},     // 17 * 0.7 = 11.9
      {8, 100, 116},  // 333 * 0.35 = 116.55
      // 60 * 0.35f is 21 in single precision; worked in double it would
      // fall just short and truncate to 20.
      {8, 9, 21},
  };
  for (const auto& c : cases) {
    // The bonus starts from the record's already truncated skill, so the fraction is cut twice.
    // Hero 3 at level 2 has 17, giving 11.9 and then 11; the untruncated 17.33 would give 12.13
    // and a bonus of 12.
    const Role_Struct r = computeRole(c.hero, c.level);
    EXPECT_EQ(skillScoreBonus(r.skill, c.hero), c.bonus)
        << "hero " << c.hero << " level " << c.level;
  }
}

// ---- Hero powers ------------------------------------------------------------------

TEST(RoleTables, EachPowerBelongsToOneHeroAndUnknownIdsHaveNone) {
  // These counters add up over the heroes, while the check inside the loop looks at one hero at a
  // time. Together they catch both a hero with two powers and a power that has gone missing.
  int attachments = 0, firstOpenings = 0, nextOpenings = 0, freeRevives = 0;
  for (int hero = 1; hero <= kRoleCount; ++hero) {
    const HeroPower p = heroPower(hero);
    // nextLevelOpening is left out of this sum on purpose: the hero with the wand has it in both
    // opening fields, and counting both would make one power look like two.
    const int powers = (p.attachment != HeroAttachment::None) +
                       (p.firstLevelOpening != HeroOpening::None) + p.freeRevive;
    EXPECT_LE(powers, 1) << "hero " << hero;
    attachments += p.attachment != HeroAttachment::None;
    firstOpenings += p.firstLevelOpening != HeroOpening::None;
    nextOpenings += p.nextLevelOpening != HeroOpening::None;
    freeRevives += p.freeRevive;
  }
  // The totals come to 3 + 2 + 1 = 6 powers with at most one per hero, so two of the eight heroes
  // have none.
  EXPECT_EQ(attachments, 3);
  EXPECT_EQ(firstOpenings, 2);
  EXPECT_EQ(nextOpenings, 1);  // the wand comes back every level, the box does not
  EXPECT_EQ(freeRevives, 1);
  for (int hero : {0, 9, -7, 1000}) {
    const HeroPower p = heroPower(hero);
    EXPECT_EQ(p.attachment, HeroAttachment::None) << hero;
    EXPECT_EQ(p.firstLevelOpening, HeroOpening::None) << hero;
    EXPECT_EQ(p.nextLevelOpening, HeroOpening::None) << hero;
    EXPECT_FALSE(p.freeRevive) << hero;
  }
}

// ---- Enemies ------------------------------------------------------------------------

TEST(RoleTables, EnemyFiguresAtEveryStepOfTheTable) {
  // Life does not simply rise with the level: it goes 1000, 2000, 3000 and then back to 2000 at
  // level 4. Its steps also differ from those of the other two columns. At level 11 the interval
  // and damage change but life waits for level 12, and at level 70 the interval reaches its lowest
  // value, 3, one level before life grows. Past level 100 only life changes, to 15000.
  const struct {
    int level;
    float life;
    int interval;
    int damage;
  } cases[] = {
      {0, 1000, 9, 5},   {1, 1000, 9, 5},    {2, 2000, 9, 5},     {3, 3000, 9, 5},
      {4, 2000, 9, 5},   {5, 2000, 9, 5},    {6, 3000, 9, 5},     {7, 2000, 9, 5},
      {8, 2000, 9, 5},   {9, 3000, 9, 5},    {10, 3000, 9, 5},    {11, 3000, 8, 6},
      {12, 4000, 8, 6},  {15, 4000, 8, 6},   {16, 4000, 7, 7},    {20, 4000, 7, 7},
      {21, 5000, 6, 8},  {30, 5000, 6, 8},   {31, 5000, 5, 9},    {50, 5000, 5, 9},
      {51, 6000, 4, 10}, {69, 6000, 4, 10},  {70, 6000, 3, 12},   {71, 7000, 3, 12},
      {79, 7000, 3, 12}, {80, 7000, 3, 15},  {81, 8000, 3, 15},   {89, 8000, 3, 15},
      {90, 8000, 3, 20}, {100, 8000, 3, 20}, {101, 15000, 3, 20}, {5000, 15000, 3, 20},
  };
  for (const auto& c : cases) {
    // The id is carried through untouched; one id is enough here because the table is stepped
    // through by level.
    const Enemy_Struct e = enemyForLevel(4, c.level);
    EXPECT_EQ(e.id, 4);
    EXPECT_EQ(e.level, c.level);
    EXPECT_EQ(e.life, c.life) << c.level;
    EXPECT_EQ(e.interval, c.interval) << c.level;
    EXPECT_EQ(e.damage, c.damage) << c.level;
  }
}

// Follows the procession the way the battle line does, one death at a time.
std::vector<Enemy_Struct> procession(int firstId, int count) {
  // The first enemy is in the list before the loop starts, so a count below 1 would still return
  // one entry. Entry i is enemy number i + 1.
  std::vector<Enemy_Struct> out{firstEnemy(firstId)};
  while (static_cast<int>(out.size()) < count) out.push_back(nextEnemy(out.back()));
  return out;
}

TEST(RoleTables, EnemiesComeInTheOrderTwoToEightThenOne) {
  const int first = firstEnemyId(false, false, 0);
  ASSERT_EQ(first, 2);
  const std::vector<Enemy_Struct> line = procession(first, 101);
  // Ten entries are enough to show the wrap from 8 to 1 and the start of the second round.
  const int expected[] = {2, 3, 4, 5, 6, 7, 8, 1, 2, 3};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(line[i].id, expected[i]) << "enemy " << i + 1;
  // The id goes round in eights while the level keeps climbing by one per enemy, so the two must
  // not be derived from each other without the first id.
  for (int i = 0; i < 101; ++i) EXPECT_EQ(line[i].level, i + 1);

  EXPECT_EQ(line[0], (Enemy_Struct{2, 1, 1000.0f, 9, 5}));
  EXPECT_EQ(line[99], (Enemy_Struct{5, 100, 8000.0f, 3, 20}));
  // The 101st enemy: id 6 in the default order, and the figures of every
  // enemy past the table.
  EXPECT_EQ(line[100], (Enemy_Struct{6, 101, 15000.0f, 3, 20}));
  EXPECT_EQ(nextEnemy(line[100]), (Enemy_Struct{7, 102, 15000.0f, 3, 20}));
}

TEST(RoleTables, FirstEnemyIdByKindOfGame) {
  // The continued flag is looked at before the tutorial flag, and the saved id counts only in a
  // continued game. That is why a saved 5 is ignored in the second and fourth rows but wins over
  // the tutorial's 8 in the sixth.
  const struct {
    bool tutorial;
    bool continued;
    int savedId;
    int first;
  } cases[] = {
      {false, false, 0, 2},
      {false, false, 5, 2},
      {true, false, 0, 8},
      {true, false, 5, 8},
      {false, true, 5, 5},
      {true, true, 5, 5},
      {false, true, 1, 1},
      {false, true, 8, 8},
      // A continued game whose saved id is missing or damaged starts as a new one.
      {false, true, 0, 2},
      {false, true, 9, 2},
      {false, true, -1, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(firstEnemyId(c.tutorial, c.continued, c.savedId), c.first)
        << c.tutorial << c.continued << " saved " << c.savedId;
  }
}

TEST(RoleTables, NextEnemyIdWrapsAfterEight) {
  for (int id = 1; id <= 7; ++id) EXPECT_EQ(nextEnemyId(id), id + 1);
  // Anything outside 1 to 7 leads to 1, so a damaged id is back in the valid range after one step:
  // -2 gives 1, not -1.
  for (int id : {8, 0, 9, -2}) EXPECT_EQ(nextEnemyId(id), 1) << id;
}

// The ordinal counts from 1, so ordinal 1 is the first enemy itself. Starting at 2, ordinal 101 is
// a hundred steps on: 100 = 12 * 8 + 4, and four steps after 2 comes 6. The 250 entries cover more
// than thirty rounds for each starting id.
TEST(RoleTables, OrdinalGivesTheSameIdAsWalkingTheProcession) {
  for (int first : {2, 8, 5, 1}) {
    const std::vector<Enemy_Struct> line = procession(first, 250);
    for (int i = 0; i < 250; ++i)
      ASSERT_EQ(enemyIdForOrdinal(first, i + 1), line[i].id) << first << " #" << i + 1;
  }
  EXPECT_EQ(enemyIdForOrdinal(2, 101), 6);
  EXPECT_EQ(enemyIdForOrdinal(8, 101), 4);  // the tutorial game: 8, 1, 2, ...
}

// Only life is looked up by level for a continued enemy. At level 40 the table has interval 5 and
// damage 9, yet the continued enemy has 9 and 5, the values of level 1.
TEST(RoleTables, ContinuedEnemyKeepsTheFirstIntervalAndDamage) {
  EXPECT_EQ(continuedEnemy(3, 40), (Enemy_Struct{3, 40, 5000.0f, 9, 5}));
  EXPECT_EQ(continuedEnemy(3, 150), (Enemy_Struct{3, 150, 15000.0f, 9, 5}));
  EXPECT_EQ(continuedEnemy(3, 0), (Enemy_Struct{3, 0, 1000.0f, 9, 5}));
  // The next one takes the figures of its own level.
  EXPECT_EQ(nextEnemy(continuedEnemy(3, 40)), (Enemy_Struct{4, 41, 5000.0f, 5, 9}));
  EXPECT_EQ(nextEnemy(continuedEnemy(8, 100)), (Enemy_Struct{1, 101, 15000.0f, 3, 20}));
}

TEST(RoleTables, ADyingEnemyIsSavedAsTheNextOne) {
  // Level 3 is chosen because its successor has less life, 2000 against 3000, so a save that mixed
  // the old life with the new level would show.
  const Enemy_Struct third = enemyForLevel(4, 3);  // 3000 life
  // The life left at the moment of saving, and the id, level and life that must be written for it.
  // Damage beyond zero is not carried over: at -35.5 the next enemy still has its full 2000.
  struct Case {
    float life;
    SavedEnemy saved;
  } cases[] = {
      {2500.0f, {4, 3, 2500}},
      {0.4f, {4, 3, 1}},  // alive: never saved at 0
      {0.0f, {5, 4, 2000}},
      {-35.5f, {5, 4, 2000}},
  };
  for (const Case& c : cases) {
    const SavedEnemy s = enemyToSave(third, c.life);
    EXPECT_EQ(s.id, c.saved.id) << c.life;
    EXPECT_EQ(s.level, c.saved.level) << c.life;
    EXPECT_EQ(s.life, c.saved.life) << c.life;
  }
  // Both limits are crossed in one step here: the id wraps from 8 to 1 and the level leaves the
  // table.
  const SavedEnemy wrap = enemyToSave(enemyForLevel(8, 100), 0.0f);
  EXPECT_EQ(wrap.id, 1);
  EXPECT_EQ(wrap.level, 101);
  EXPECT_EQ(wrap.life, 15000);
  EXPECT_TRUE(isEnemyDying(0.0f));
  EXPECT_TRUE(isEnemyDying(-1.0f));
  EXPECT_FALSE(isEnemyDying(0.01f));
}

TEST(RoleTables, AStoredEnemyLifeOfZeroOrLessContinuesWithTheNextEnemy) {
  const ContinuedEnemy alive = continuedEnemyFromSave(3, 40, 1234);
  // The base record keeps the full 5000 of its level, while the remaining 1234 is returned beside
  // it. Code that needs the share of life left has to use both.
  EXPECT_EQ(alive.base, (Enemy_Struct{3, 40, 5000.0f, 9, 5}));
  EXPECT_EQ(alive.life, 1234.0f);
  for (int life : {0, -1, -2147483647}) {
    const ContinuedEnemy next = continuedEnemyFromSave(3, 40, life);
    // The successor also counts as a continued enemy, so it has interval 9 and damage 5. nextEnemy
    // would give 5 and 9 at the same level 41.
    EXPECT_EQ(next.base, (Enemy_Struct{4, 41, 5000.0f, 9, 5})) << life;
    EXPECT_EQ(next.life, 5000.0f) << life;
  }
  // Read exactly as if the next enemy had been saved.
  const SavedEnemy s = enemyToSave(continuedEnemy(8, 100), 0.0f);
  // One path saves the dead enemy as its successor and reads that back; the other reads a stored
  // life of 0. Both must arrive at id 1, level 101 and 15000 life.
  const ContinuedEnemy viaSave = continuedEnemyFromSave(s.id, s.level, s.life);
  const ContinuedEnemy viaZero = continuedEnemyFromSave(8, 100, 0);
  EXPECT_EQ(viaSave.base, viaZero.base);
  EXPECT_EQ(viaSave.life, viaZero.life);
  // A saved id outside 1..8 is enemy 2, whose successor is 3.
  EXPECT_EQ(continuedEnemyFromSave(0, 1, 0).base.id, 3);
}

// ---- Attack items -------------------------------------------------------------------

TEST(RoleTables, EachRoleThrowsItsOwnAttackKind) {
  for (int id = 1; id <= kRoleCount; ++id)
    EXPECT_EQ(static_cast<int>(attackItemForRole(id)), 5 + id);
  // The literal names pin both ends of the range as well, and an unknown role throws the same kind
  // as role 1.
  EXPECT_EQ(attackItemForRole(1), K_Item_Attack1);
  EXPECT_EQ(attackItemForRole(8), K_Item_Attack8);
  for (int id : {0, 9, -1}) EXPECT_EQ(attackItemForRole(id), K_Item_Attack1) << id;
}

TEST(RoleTables, ItemKindValuesAreFixed) {
  // Code that stores or computes a kind as a number depends on these values, so a new kind cannot
  // be put in the middle. isItemType accepts 0 to 13 with both ends included.
  EXPECT_EQ(K_Item_Coin, 0);
  EXPECT_EQ(K_Item_Hammer, 1);
  EXPECT_EQ(K_Item_Bomb, 2);
  EXPECT_EQ(K_Item_Heart, 3);
  EXPECT_EQ(K_Item_Beer, 4);
  EXPECT_EQ(K_Item_Chicken, 5);
  EXPECT_EQ(K_Item_Attack1, 6);
  EXPECT_EQ(K_Item_Attack8, 13);
  EXPECT_TRUE(isItemType(0));
  EXPECT_TRUE(isItemType(13));
  EXPECT_FALSE(isItemType(14));
  EXPECT_FALSE(isItemType(-1));
}

TEST(RoleTables, AttackLookByHeroLevel) {
  // The rows fit tiers of five levels, (level - 1) / 5. Level 41 is tier 8: the 0.7 size begins at
  // tier 5 with no satellites and gains one per tier, which makes three. A new size starts again
  // at none.
  const struct {
    int level;
    float scale;
    int satellites;
    float first;
    float step;
  } cases[] = {
      {1, 0.4f, 0, 0, 0},
      {5, 0.4f, 0, 0, 0},
      {6, 0.4f, 1, 60, 0},
      {10, 0.4f, 1, 60, 0},
      {11, 0.5f, 0, 0, 0},
      {16, 0.5f, 1, 60, 0},
      {21, 0.5f, 2, 60, 180},
      {26, 0.7f, 0, 0, 0},
      {41, 0.7f, 3, 90, 120},
      {45, 0.7f, 3, 90, 120},
      {46, 0.8f, 0, 0, 0},
      {66, 0.8f, 4, 60, 90},
      {70, 0.8f, 4, 60, 90},
      {71, 0.9f, 0, 0, 0},
      {95, 0.9f, 4, 60, 90},
      {96, 0.9f, 5, 90, 72},
      {100, 0.9f, 5, 90, 72},
      {105, 0.9f, 5, 90, 72},
      {106, 1.0f, 0, 0, 0},
      {500, 1.0f, 0, 0, 0},
      // The tier divides toward zero: level 0 still looks like level 1.
      {0, 0.4f, 0, 0, 0},
      {-4, 1.0f, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const AttackItemLook look = attackItemLook(c.level);
    EXPECT_EQ(look.scale, c.scale) << c.level;
    EXPECT_EQ(look.satellites, c.satellites) << c.level;
    // Without satellites the angles in the table are only placeholders, and a single satellite has
    // no step to the next, so each angle is compared only where it is used.
    if (c.satellites > 0) {
      EXPECT_EQ(look.firstAngle, c.first) << c.level;
    }
    if (c.satellites > 1) {
      EXPECT_EQ(look.angleStep, c.step) << c.level;
    }
  }
}

TEST(RoleTables, SatellitesOfALevelHundredStarGoRoundTheCircle) {
  const AttackItemLook look = attackItemLook(100);
  // The angle is the first angle plus k steps, brought back below a full turn: 90 + 4 * 72 = 378
  // becomes 18.
  const float expected[] = {90, 162, 234, 306, 18};
  ASSERT_EQ(look.satellites, 5);
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(satelliteAngle(look, k), expected[k]) << k;
  const AttackItemLook two = attackItemLook(21);
  EXPECT_FLOAT_EQ(satelliteAngle(two, 0), 60.0f);
  EXPECT_FLOAT_EQ(satelliteAngle(two, 1), 240.0f);
}

TEST(RoleTables, AttacksFlyAtFiveHundredPointsASecond) {
  EXPECT_FLOAT_EQ(attackFlightTime(500.0f), 1.0f);
  EXPECT_FLOAT_EQ(attackFlightTime(250.0f), 0.5f);
  // A target at the starting point is a legal case and takes no time.
  EXPECT_FLOAT_EQ(attackFlightTime(0.0f), 0.0f);
}

// ---- Items on arrival ------------------------------------------------------------------

TEST(RoleTables, KillingAnEnemyHealsTenUpToTheMaximum) {
  EXPECT_EQ(lifeAfterEnemyKill(100.0f, 100.0f), 100.0f);
  // The ten points are cut at the maximum: 95 + 10 stops at 100. Below it fractions are kept, as
  // 89.5 shows.
  EXPECT_EQ(lifeAfterEnemyKill(95.0f, 100.0f), 100.0f);
  EXPECT_EQ(lifeAfterEnemyKill(50.0f, 100.0f), 60.0f);
  EXPECT_EQ(lifeAfterEnemyKill(89.5f, 100.0f), 99.5f);
}

TEST(RoleTables, HeartHealsFromTheActiveRecordCappedAtTheMaximum) {
  // The record's life, already grown, has the growth added once more before the factor 1.5. At
  // level 100 that is 99 * 428 / 8 = 5296.5 on top of 428, and the result 8586.75 is truncated.
  EXPECT_EQ(heartHealAmount(computeRole(1, 1)), 12);      // 8 * 1.5
  EXPECT_EQ(heartHealAmount(computeRole(3, 2)), 21);      // (13 + 1.625) * 1.5 = 21.94
  EXPECT_EQ(heartHealAmount(computeRole(8, 100)), 8586);  // (428 + 5296.5) * 1.5
  EXPECT_EQ(lifeAfterHeal(50.0f, 12.0f, 68.0f), 62.0f);
  EXPECT_EQ(lifeAfterHeal(60.0f, 12.0f, 68.0f), 68.0f);
  EXPECT_EQ(lifeAfterHeal(68.0f, 8586.0f, 68.0f), 68.0f);
}

TEST(RoleTables, HammerScoresFromTheAttack) {
  // Both values fit 100 + 2.5 * attack, and the half point of the second is kept.
  EXPECT_FLOAT_EQ(hammerScore(10), 125.0f);
  EXPECT_FLOAT_EQ(hammerScore(327), 917.5f);
}

TEST(RoleTables, CoinItemPaysLevelPlusHeroLevelPlusUpToNineteen) {
  // The last argument is a draw from 0 up to but not including 1, spread over twenty whole
  // numbers: 0.5 adds 10 to 1 + 1. A draw of 1.0 would break the limit of nineteen.
  EXPECT_EQ(coinItemReward(5, 3, 0.0), 8);
  EXPECT_EQ(coinItemReward(1, 1, 0.5), 12);
  // The largest draw, (2^31 - 1) / 2^31, still stays below 20 extra.
  EXPECT_EQ(coinItemReward(5, 3, 2147483647.0 / 2147483648.0), 27);
}

// ---- Hero shop --------------------------------------------------------------------------

TEST(RoleTables, HeroPricesAndBarWidths) {
  const int prices[] = {0, 8888, 15888, 18888, 28888, 38888, 48888, 58888};
  const float widths[] = {0.3f, 0.5f, 0.6f, 0.6f, 0.8f, 0.8f, 1.0f, 1.0f};
  for (int id = 1; id <= kRoleCount; ++id) {
    // The arrays start at index 0, so hero 1 is entry 0. Price 0 stands for hero 1 and for an
    // unknown id alike, so it cannot be used to tell whether a hero exists.
    EXPECT_EQ(rolePrice(id), prices[id - 1]) << id;
    EXPECT_EQ(roleBarWidth(id), widths[id - 1]) << id;
  }
  EXPECT_EQ(rolePrice(0), 0);
  EXPECT_EQ(rolePrice(9), 0);
}

TEST(RoleTables, UpgradePriceAtEveryStep) {
  // The price is for the step from this level to the next. It fits 100 * (level + 1) up to level
  // 9, then 1500 plus 500 per level, which reaches 10000 at level 27 and stays there until 50.
  // Level 0 and levels from 100 up have no step to sell and give 0.
  const struct {
    int level;
    int price;
  } cases[] = {
      {-1, 0},     {0, 0},      {1, 200},     {2, 300},     {9, 1000},   {10, 1500},
      {11, 2000},  {27, 10000}, {28, 10000},  {39, 10000},  {40, 10000}, {49, 10000},
      {50, 20000}, {59, 20000}, {60, 40000},  {69, 40000},  {70, 60000}, {79, 60000},
      {80, 80000}, {89, 80000}, {90, 100000}, {99, 100000}, {100, 0},    {101, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(upgradePriceForLevel(c.level), c.price) << c.level;
}

TEST(RoleTables, EachHerosLastUpgradeIsPricedAndItsMaximumIsTheEnd) {
  // The price of the step into each hero's maximum level.
  const int lastStep[] = {10000, 10000, 20000, 20000, 60000, 60000, 100000, 100000};
  for (int id = 1; id <= kRoleCount; ++id) {
    // The price lookup knows the level but not the hero. At level 30, hero 1's maximum, it still
    // returns 10000, so a caller has to compare with maxLevel itself.
    const int top = roleBaseRow(id).maxLevel;
    EXPECT_EQ(upgradePriceForLevel(top - 1), lastStep[id - 1]) << id;
  }
  // The sweep ends at 99 because level 100 drops to 0.
  for (int level = 2; level <= 99; ++level)
    EXPECT_GE(upgradePriceForLevel(level), upgradePriceForLevel(level - 1)) << "never cheaper";
}

}  // namespace
