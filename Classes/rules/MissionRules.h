// MissionRules: the six daily missions and the five activity rewards, as plain
// data and plain functions (no engine), and the few store operations that
// read or raise them.
//
// Mission k (1..6) keeps a small level under "TWMissionAch_k" (guarded):
//   1 the day's best score (1 at 8000, 2 at 12000, 3 at 15000), 10 a level;
//   2 games finished today (up to 5), 5 a game;
//   3 a lottery box bought, 10;   4 a board prop used, 10;   5 a game shared, 10;
//   6 stars of today's colour removed (1 at 100, 2 at 200, 3 at 400), 5 a level.
// All six complete give exactly 100 activity. The activity rewards are taken
// one after another at 20, 40, 60, 80 and 100; "TWMissionStep" counts the
// ones taken (0..5).
#pragma once

#include <array>
#include <string>

namespace MissionRules {

constexpr int kMissionCount = 6;
constexpr int kMaxActivity = 100;
constexpr int kRewardCount = 5;

// The level that completes mission k (3, 5, 1, 1, 1, 3), 0 for another k.
int missionTarget(int k);

// The activity mission k gives at level v: nothing at 0 or below; a level
// above the target (only a damaged or foreign store holds one) counts as the
// target, so one mission never pays for the others.
int missionActivity(int k, int v);

// Levels of missions 1..6 at [0..5].
using MissionValues = std::array<int, kMissionCount>;

// The sum of the six missions' activity, at most 100.
int activityOf(const MissionValues& values);

// The activity marks reached: 0 below 20, one more every 20, 5 at 100.
int activityMarks(int activity);
// How much of the track's piece i (0..4, from mark i to mark i + 1, 20
// activity each) the activity fills: 0..1.
float trackShare(int activity, int piece);

enum class RewardKind { None, Coins, Prop };

struct ActivityReward {
  int need;              // activity the reward waits for
  RewardKind kind;       // coins, one prop, or nothing (all taken)
  int coins;             // for Coins
  int prop;              // for Prop: the prop whose stock (TWProp<n>Num) gets one more
  const char* picture;   // frame shown for the next reward
  const char* alertKey;  // text of the config file shown once it is paid
};

// The reward of step 0..4; step 5 (all taken) and anything else give the
// None row ("ui_mission_word2.png").
const ActivityReward& activityReward(int step);

// True when the reward of `step` can be taken at `activity`.
bool isRewardDue(int activity, int step);

// The main menu's badge: an activity reward can be taken now. A step beyond
// the marks reached (the store says more rewards were taken than the activity
// allows) shows no badge.
bool showsRewardBadge(int activity, int step);

// The progress text under mission k's bar: "(v/target)", or "(target/target)"
// for a level above the target.
std::string progressText(int v, int target);
// The bar's horizontal scale: min(v, target) / target, 0 for v at or below 0.
float barScale(int v, int target);

// The score printed into mission 1: the next mark (8000, 12000, 15000).
int nextScoreMark(int v);
// The count printed into mission 6: 100, 200, then 400.
int nextStarMark(int v);
// Mission 1's level for the day's best score: 1 at 8000, 2 at 12000, 3 at
// 15000; 0 below (the stored level is then left alone).
int dayScoreLevel(int dayScore);
// Mission 6's level for the day's stars of its colour: 1 at 100, 2 at 200,
// 3 at 400; 0 below.
int colourStarLevel(int stars);
// Mission 6's text: today's colour between double quotes, directly followed
// by the next count, e.g. "\"red star\"200". Empty when no colour is drawn yet
// (0) or the stored colour is not one of the five.
std::string colourMissionText(int starId, int v);

// ---- The store ---------------------------------------------------------------

// Mission k's stored level, k = 1..6.
int readMission(int k);
MissionValues readMissions();
// The activity of the stored missions.
int caculateActivity();
// The stored reward step; a step outside 0..5 is logged and read as 5, so a
// damaged step pays nothing more today.
int readMissionStep();
// True when the stored missions and step show the badge.
bool isRewardBadgeShown();

// What a take did.
struct TakeResult {
  bool paid = false;
  int step = 0;       // the step the reward belonged to
  int coinTotal = 0;  // the stored coins afterwards (Coins)
  const ActivityReward* reward = nullptr;
};

// Pays the stored step's reward if the stored activity allows it: the coins or
// the prop and the next step reach the store in one transaction, so a reward
// is never paid twice nor a step taken without its reward. When the store
// cannot write them now, nothing is paid, in memory either: the reward stays due.
TakeResult takeActivityReward();

// The missions a finished game raises (every game that reaches its
// statistics, also the second game over of a revived game): the day's
// colour stars and mission 6, the day's best score and mission 1, and one
// more game for mission 2 up to its target. Levels only ever rise. The
// caller holds the transaction that stores them with the game's payout.
void settleGame(int finalScore, int colourStars);

// Mission 4: a prop acted on the board (the game scene's board link calls it).
void markPropMissionDone();
// Mission 5: the game was shared (the main menu's social button and the host's
// share result call it).
void markShareMissionDone();
// Mission 3: a lottery box was bought in the prop shop.
void markLotteryBoxMissionDone();

}  // namespace MissionRules
