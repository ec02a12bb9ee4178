/*
 * The level loop's arithmetic, with no state of its own: results come from the arguments, the
 * constant goal table and the role tables. Sums are widened to long long or double first and cut
 * back to int last, so large scores stop at the int limits instead of wrapping.
 */
#include "session/LevelTables.h"

#include <algorithm>
#include <climits>

#include "battle/RoleTables.h"

namespace LevelTables {

namespace {

int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The tests are negated so that NaN, which fails every comparison, enters the first branch and
// gives 0. Casting an out-of-range double to int would be undefined. 12.9 gives 12 and -12.9 gives
// -12.
int truncToInt(double v) {
  if (!(v > static_cast<double>(INT_MIN))) return v != v ? 0 : INT_MIN;
  if (!(v < static_cast<double>(INT_MAX))) return INT_MAX;
  return static_cast<int>(v);
}

}  // namespace

// Ten levels a row. The goals are running totals: a level asks for the
// difference to the row before, which slowly widens with the level.
const std::array<int, 100> missionGoalTable = {{
    1000,   3000,   6000,   8000,   10000,  15000,  20000,  25000,  30000,  35000,  40000,  45000,
    50000,  55000,  60000,  64000,  68000,  72000,  76000,  80000,  85000,  90000,  95000,  100000,
    105000, 110000, 115000, 120000, 125000, 130000, 136000, 142000, 148000, 154000, 160000, 166000,
    172000, 178000, 184000, 190000, 197000, 204000, 211000, 218000, 225000, 232000, 239000, 246000,
    253000, 260000, 268000, 276000, 284000, 292000, 300000, 308000, 316000, 324000, 332000, 340000,
    349000, 358000, 367000, 376000, 385000, 394000, 403000, 412000, 421000, 430000, 440000, 450000,
    460000, 470000, 480000, 490000, 500000, 510000, 520000, 530000, 541000, 552000, 563000, 574000,
    585000, 597000, 609000, 621000, 633000, 645000, 658000, 671000, 684000, 697000, 710000, 724000,
    738000, 752000, 766000, 780000,
}};

int clampMissionLevel(int storedLevel) { return std::max(storedLevel, 1); }

float missionGoalForLevel(int level) {
  // Level 101 gives 1515000 - 720000 = 795000, one 15000 step past the table. The long long
  // product cannot overflow for any int level.
  if (level > 100) return static_cast<float>(static_cast<long long>(level) * 15000LL - 720000LL);
  return static_cast<float>(missionGoalTable[static_cast<size_t>(clampMissionLevel(level) - 1)]);
}

int goalLabelValue(float goal) { return truncToInt(static_cast<double>(goal)); }

bool isGoalReached(float goal, int score) {
  // Equality counts as reached. Both sides become double because a float cannot hold every int
  // above 2^24.
  return static_cast<double>(goal) - static_cast<double>(score) <= 0.0;
}

int scoreAfterAdd(int score, float v) {
  return truncToInt(static_cast<double>(score) + static_cast<double>(v));
}

int expectedScore(int stars, int skill, int roleId) {
  if (stars < kMinGroup) return 0;
  // The bonus keeps its fraction until the final cut: 5 stars with a bonus of 7.8 give 125 + 7.8,
  // so 132.
  const float bonus = static_cast<float>(skill) * RoleTables::roleAdditionCal(roleId);
  return truncToInt(static_cast<double>(5LL * stars * stars) + static_cast<double>(bonus));
}

int levelRewardCoins(int level, int score) {
  // Level 12 with score 3450 pays 120 + 34 = 154.
  return clampToInt(static_cast<long long>(level) * 10LL + score / 100);
}

bool isMissionStarDone(int missionStarNum) { return missionStarNum >= kMissionStarTarget; }

}  // namespace LevelTables
