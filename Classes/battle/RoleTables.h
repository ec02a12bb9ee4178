// RoleTables: every number of the battle as plain data and plain functions.
// Hero figures by level, the hero's base life by mission level, the enemy's
// life, attack interval and damage by enemy level, the two per-hero factors,
// the enemy procession, attack kinds and looks, what each flying item does on
// arrival, and the hero shop's prices. The game scene, the battle line, the
// effects layer and the hero shop all read these; none of it needs the engine.
//
// Figures are single precision, as the game always kept them; every
// conversion to an integer truncates toward zero.
#pragma once

#include <array>

#include "battle/ItemType.h"
#include "battle/RoleStruct.h"
#include "board/BoardRules.h"

namespace RoleTables {

constexpr int kRoleCount = 8;

// ---- Heroes ---------------------------------------------------------------

// One row per role id (row [id - 1]); level is 1 in every row and life,
// attack and skill are the bases b of the growth below.
extern const std::array<Role_Struct, kRoleCount> roleBaseTable;

// The row of a role id. Ids outside 1..8 get hero 1's row, the same fallback
// the figure classes use for an unknown id.
Role_Struct roleBaseRow(int roleId);

// Growth by level L from a base b, in single precision, untruncated (the hero
// shop draws its bars from these):
//   life(L) = b + b*(L-1)*0.125, attack(L) = b + b*(L-1)/10, skill(L) = b + (L-1)*b/12.
float lifeAtLevel(int base, int level);
float attackAtLevel(int base, int level);
float skillAtLevel(int base, int level);

// The record of hero roleId at the given level: maxLevel from its row, life,
// attack and skill grown and truncated. roleID is kept as given (so the
// factors below answer 1.0 for an unknown id); the bases of an unknown id are
// hero 1's. The level is used as stored, even 0 (heroes never shown in the shop).
Role_Struct computeRole(int roleId, int level);

// The hero shop's bar share: figure(level) / figure(maxLevel) of that hero.
enum class RoleFigure { Life, Attack, Skill };
float figureShare(int roleId, RoleFigure figure, int level);

// ---- Hero life by mission level --------------------------------------------

// Entry [m - 1] is mission level m, 1..100.
extern const std::array<float, 100> heroBaseLifeTable;
// A hero starts every mission above the table with this much base life.
constexpr float kHeroBaseLifeAbove100 = 60.0f;

// Levels below 1 read level 1; above 100 the base falls back to 60.
float heroBaseLifeForLevel(int missionLevel);

// Both bonus props (score and life) multiply by this.
constexpr float kBonusPropFactor = 1.1f;

// The hero's maximum life in a mission: base life of the level plus the
// hero's life bonus, times 1.1 with the life-bonus prop.
float heroMaxLife(int missionLevel, int lifeBonus, bool lifeProp);

// ---- Per-hero factors -------------------------------------------------------

// Factor on every point of damage hero roleId deals (1.0 for an unknown id).
float EnemyLifeAdditionCal(int roleId);
// Factor on the hero's skill score bonus (1.0 for an unknown id).
float roleAdditionCal(int roleId);

// The damage an attack carries for a group of n stars: attack + 5*n^2.
int heroAttackDamage(int attack, int stars);
// The life the enemy loses when that attack arrives: damage * the hero's factor.
float enemyLifeLoss(int damage, int roleId);
// The extra score of every removal: int(skill * roleAdditionCal(roleId)).
int skillScoreBonus(int skill, int roleId);

// ---- Hero powers ----------------------------------------------------------------

// What a hero brings to every new board, drawn after the kinds
// (BoardRules::drawHeroAttachments draws where).
using HeroAttachment = BoardRules::HeroAttachment;
// What the game scene shows before a level's board comes: the lucky box (the
// prop lottery) or the lucky wand (Role8LuckyLayer).
enum class HeroOpening { None, LuckyBox, LuckyWand };

struct HeroPower {
  HeroAttachment attachment = HeroAttachment::None;
  HeroOpening firstLevelOpening = HeroOpening::None;  // a game's first level
  HeroOpening nextLevelOpening = HeroOpening::None;   // each level after it
  bool freeRevive = false;  // the game-over screen's revive costs no coins
};

// One row per hero: 3 a hammer, 4 a heart, 5 one or two coins; 6 the lucky
// box on the first level; 7 a free revive; 8 the lucky wand on every level.
// Any other id has no power.
HeroPower heroPower(int roleId);

// ---- Enemies ------------------------------------------------------------------

// Entry [E - 1] is enemy level E, 1..100.
extern const std::array<float, 100> enemyLifeTable;
extern const std::array<int, 100> enemyIntervalTable;
extern const std::array<int, 100> enemyDamageTable;

// Every enemy after the hundredth.
constexpr float kEnemyLifeAbove100 = 15000.0f;
constexpr int kEnemyIntervalAbove100 = 3;
constexpr int kEnemyDamageAbove100 = 20;

// Levels below 1 read level 1 (a damaged saved game may give 0); above 100
// the constants above.
float enemyLifeForLevel(int enemyLevel);
int enemyIntervalForLevel(int enemyLevel);
int enemyDamageForLevel(int enemyLevel);

// The figures of enemy id at enemy level E, straight from the tables.
Enemy_Struct enemyForLevel(int id, int enemyLevel);
// The first enemy of a game: level 1, life 1000, every 9 s, 5 per hit.
Enemy_Struct firstEnemy(int id);
// A continued game: the saved level and that level's maximum life, but the
// interval and damage stay the first enemy's until the next enemy comes.
Enemy_Struct continuedEnemy(int id, int savedLevel);
// The enemy that follows: next id, level + 1, figures of the new level.
Enemy_Struct nextEnemy(const Enemy_Struct& current);

// An enemy whose running life is 0 or less is dying: its death leads to
// nextEnemy, and no hit or attack reaches it any more.
bool isEnemyDying(float life);

// The enemy a saved game keeps: the one on the field with its life (trunc,
// but a living enemy never below 1); a dying one is saved as what its death
// leads to, the next enemy at full life, so that a continued game never
// brings back an enemy that cannot be hit.
struct SavedEnemy {
  int id = 0;
  int level = 0;
  int life = 0;
};
SavedEnemy enemyToSave(const Enemy_Struct& base, float life);

// The first enemy of a continued game from the three saved values: the saved
// id (an id outside 1..8 is 2) at the saved level with the saved life, as
// continuedEnemy. A saved life of 0 or less (saved while dying by an older
// version, or damaged) is read as that death: the next enemy at full life,
// exactly as if enemyToSave had saved it.
struct ContinuedEnemy {
  Enemy_Struct base;  // fixed figures
  float life = 0.0f;  // its current life
};
ContinuedEnemy continuedEnemyFromSave(int savedId, int savedLevel, int savedLife);

// The first enemy id: the saved one when a saved game continues (an id
// outside 1..8 falls back to 2), else 8 in the tutorial game, else 2.
int firstEnemyId(bool tutorial, bool continued, int savedId);
// 2, 3, ..., 8, 1, 2, ...; anything outside 1..7 goes on with 1.
int nextEnemyId(int id);
// The id of the ordinal-th enemy (from 1) of a game that began with firstId.
int enemyIdForOrdinal(int firstId, int ordinal);

// ---- Attack items -------------------------------------------------------------

// Role r throws kind 5 + r; an unknown id throws hero 1's star.
K_Item_Type attackItemForRole(int roleId);

// Attacks fly at this many points per second, both ways.
constexpr float kAttackSpeed = 500.0f;
float attackFlightTime(float distance);

// How an attack star looks at a hero level: tier (level - 1) / 5 picks its
// scale and the satellites circling it.
struct AttackItemLook {
  float scale = 1.0f;
  int satellites = 0;
  float firstAngle = 0.0f;  // degrees
  float angleStep = 0.0f;   // degrees between neighbours
};
AttackItemLook attackItemLook(int heroLevel);
// Angle of satellite k (from 0), in [0, 360).
float satelliteAngle(const AttackItemLook& look, int k);

// ---- Items on arrival --------------------------------------------------------

// Killing an enemy heals the hero by 10, never above the maximum; a hero at
// full life gains nothing.
constexpr float kEnemyKillHeal = 10.0f;
float lifeAfterEnemyKill(float life, float maxLife);

// A heart heals int((life + (level - 1)*life*0.125) * 1.5) of the active record.
int heartHealAmount(const Role_Struct& activeRole);
// Healing by n, capped at the maximum.
float lifeAfterHeal(float life, float amount, float maxLife);

// A hammer scores attack*2.5 + 100 (the score truncates the sum).
float hammerScore(int attack);

// A coin item pays int(missionLevel + heroLevel + r*20), r uniform in [0, 1).
int coinItemReward(int missionLevel, int heroLevel, double r);

// ---- Hero shop -------------------------------------------------------------------

// Price of a hero in coins (hero 1 is free; unknown ids cost nothing).
int rolePrice(int roleId);
// Horizontal scale of the empty bars on a hero's card.
float roleBarWidth(int roleId);
// Price in coins of going from level L to L + 1: 100*(L + 1) for 1..9,
// 1500 + 500*(L - 10) for 10..27, 10000 for 28..39, then 10000, 20000, 40000,
// 60000, 80000 and 100000 for each ten levels from 40 to 99. 0 where there is
// no such upgrade (L outside 1..99).
int upgradePriceForLevel(int level);

}  // namespace RoleTables
