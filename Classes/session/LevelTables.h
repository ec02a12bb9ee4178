// LevelTables: the numbers of the level loop as plain data and plain
// functions: the score goal of every level (a running total, since the score
// carries over from level to level), the coins a finished game pays, the
// colour mission's target, and the score arithmetic of the game scene.
// No engine; the game scene and the game-over screen call these.
#pragma once

#include <array>

namespace LevelTables {

// Entry [L - 1] is the goal of level L, 1..100: the score the game must have
// reached by the end of that level.
extern const std::array<int, 100> missionGoalTable;

// The level stored for a game is at least 1.
int clampMissionLevel(int storedLevel);

// The goal of a level: the table up to 100, level*15000 - 720000 above (which
// meets the table at 780000 for level 100). Levels below 1 read level 1.
float missionGoalForLevel(int level);

// The goal as the HUD and the level banner show it.
int goalLabelValue(float goal);

// A level is passed once the score has reached its goal.
bool isGoalReached(float goal, int score);

// A flying score v lands: the score becomes trunc(score + v).
int scoreAfterAdd(int score, float v);

// The score the HUD promises for a selected group of n stars:
// trunc(5*n^2 + skill * roleAdditionCal(roleId)); nothing is promised below 2.
int expectedScore(int stars, int skill, int roleId);
constexpr int kMinGroup = 2;

// Coins a finished game adds to what its coin items earned:
// level*10 + score/100 (integer division).
int levelRewardCoins(int level, int score);

// The colour mission stops counting once the day's count reaches 400.
constexpr int kMissionStarTarget = 400;
bool isMissionStarDone(int missionStarNum);

}  // namespace LevelTables
