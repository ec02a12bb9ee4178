/*
 * Turns mission levels into activity, pays the reward of the current step when the activity allows
 * it, and raises the levels as games end. The first half is arithmetic on values passed in; the
 * store half reads raw values, feeds them through that arithmetic and saves the outcome. The badge
 * and the payment both start from caculateActivity and readMissionStep, so they judge the same
 * numbers. takeActivityReward opens its own transaction, while settleGame and the three mark
 * functions only save.
 */
#include "rules/MissionRules.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "frame/UserDataStore.h"
#include "rules/ShopPurse.h"

namespace MissionRules {

namespace {

constexpr std::array<int, kMissionCount> kTargets = {3, 5, 1, 1, 1, 3};
// The marks of missions 1 (the day's best score) and 6 (the day's colour
// stars), one a level.
constexpr std::array<int, 3> kScoreMarks = {8000, 12000, 15000};
constexpr std::array<int, 3> kStarMarks = {100, 200, 400};

// The next mark after level v (the last one stays once all are reached).
int nextMark(const std::array<int, 3>& marks, int v) {
  // v is a level, not a score: level 1 picks the second mark, so nextStarMark(1) is 200. The clamp
  // keeps a damaged level inside the array.
  return marks[static_cast<std::size_t>(std::min(std::max(v, 0), 2))];
}

// The level reached at value v: the number of marks at or below it.
int levelAt(const std::array<int, 3>& marks, int v) {
  // A value equal to a mark has reached it: 12000 passes 8000 and 12000 and gives level 2.
  int level = 0;
  for (int mark : marks) level += v >= mark ? 1 : 0;
  return level;
}

// The extra last row is what activityReward returns for a step outside the table. Its need is 0,
// which an activity of 0 would already meet, so isRewardDue has to test the kind as well.
const ActivityReward kRewards[kRewardCount + 1] = {
    {20, RewardKind::Coins, 300, 0, "ui_main_coin1.png", "mission_reward1"},
    {40, RewardKind::Prop, 0, 5, "ui_main_prop_5.png", "mission_reward2"},
    {60, RewardKind::Coins, 500, 0, "ui_main_coin1.png", "mission_reward3"},
    {80, RewardKind::Prop, 0, 1, "ui_main_prop_1.png", "mission_reward4"},
    {100, RewardKind::Coins, 800, 0, "ui_main_coin1.png", "mission_reward5"},
    {0, RewardKind::None, 0, 0, "ui_mission_word2.png", nullptr},
};

// Kinds 1..5 as the mission texts name them.
constexpr const char* kColourNames[5] = {"blue star", "green star", "purple star", "red star",
                                         "yellow star"};

}  // namespace

int missionTarget(int k) { return (k >= 1 && k <= kMissionCount) ? kTargets[k - 1] : 0; }

int missionActivity(int k, int v) {
  const int target = missionTarget(k);
  if (target == 0 || v <= 0) return 0;
  // Without this cap a stored level of 50 in mission 2 would give 250 activity by itself. With
  // each mission at its target the sum is 30 + 25 + 10 + 10 + 10 + 15 = 100.
  const int level = std::min(v, target);
  switch (k) {
    case 1:
      return 10 * level;
    case 2:
    case 6:
      return 5 * level;
    default:
      return 10;
  }
}

int activityOf(const MissionValues& values) {
  int sum = 0;
  for (int k = 1; k <= kMissionCount; ++k) sum += missionActivity(k, values[k - 1]);
  return std::min(sum, kMaxActivity);
}

int activityMarks(int activity) {
  if (activity <= 0) return 0;
  // Whole division drops the part of a mark not yet reached: 59 gives 2.
  return std::min(activity, kMaxActivity) / 20;
}

float trackShare(int activity, int piece) {
  // At activity 50, pieces 0 and 1 are full, piece 2 gets 10 of 20 and so 0.5, and piece 3 comes
  // to -10, which is raised to 0.
  const int into = std::min(std::max(activity, 0), kMaxActivity) - 20 * piece;
  return static_cast<float>(std::min(std::max(into, 0), 20)) / 20.0f;
}

const ActivityReward& activityReward(int step) {
  if (step < 0 || step >= kRewardCount) return kRewards[kRewardCount];
  return kRewards[step];
}

bool isRewardDue(int activity, int step) {
  const ActivityReward& r = activityReward(step);
  return r.kind != RewardKind::None && activity >= r.need;
}

bool showsRewardBadge(int activity, int step) {
  // The step counts rewards already taken, so step 2 needs a third mark, which is activity 60.
  // Step 5 shows nothing, because there are at most five marks.
  return step >= 0 && step < activityMarks(activity);
}

std::string progressText(int v, int target) {
  char text[48];
  if (v > target) {
    std::snprintf(text, sizeof text, "(%.f/%.f)", static_cast<double>(target),
                  static_cast<double>(target));
  } else {
    std::snprintf(text, sizeof text, "(%d/%.f)", v, static_cast<double>(target));
  }
  return text;
}

float barScale(int v, int target) {
  // The target test also keeps the division below from dividing by zero for an unknown mission.
  if (target <= 0 || v <= 0) return 0.0f;
  return static_cast<float>(std::min(v, target)) / static_cast<float>(target);
}

int nextScoreMark(int v) { return nextMark(kScoreMarks, v); }

int nextStarMark(int v) { return nextMark(kStarMarks, v); }

int dayScoreLevel(int dayScore) { return levelAt(kScoreMarks, dayScore); }

int colourStarLevel(int stars) { return levelAt(kStarMarks, stars); }

std::string colourMissionText(int starId, int v) {
  if (starId < 1 || starId > 5) return std::string();
  return std::string("\"") + kColourNames[starId - 1] + "\"" + std::to_string(nextStarMark(v));
}

// ---- The store ---------------------------------------------------------------

int readMission(int k) {
  if (missionTarget(k) == 0) return 0;
  const StoredKey key(UserKey::MissionAch, k);
  const int v = readUserDataRaw(key);
  if (v < 0 || v > missionTarget(k)) {
    engine::log("missions: %s holds %d, outside 0..%d; it counts as %d", key.name(), v,
                missionTarget(k), v < 0 ? 0 : missionTarget(k));
  }
  // The raw value goes back even when it was logged as out of range; missionActivity and barScale
  // bound it where it is used.
  return v;
}

MissionValues readMissions() {
  MissionValues values{};
  for (int k = 1; k <= kMissionCount; ++k) values[k - 1] = readMission(k);
  return values;
}

int caculateActivity() { return activityOf(readMissions()); }

int readMissionStep() {
  const int step = readUserDataRaw(UserKey::MissionStep);
  if (step < 0 || step > kRewardCount) {
    engine::log("missions: TWMissionStep holds %d, outside 0..%d; no reward is paid today", step,
                kRewardCount);
    // Step 5 selects the None row, which isRewardDue refuses.
    return kRewardCount;
  }
  return step;
}

bool isRewardBadgeShown() { return showsRewardBadge(caculateActivity(), readMissionStep()); }

// The step is read once and used for the check, the payment and the next step. When nothing is
// due, the result still carries the step and its row, with paid left false.
TakeResult takeActivityReward() {
  TakeResult result;
  result.step = readMissionStep();
  result.reward = &activityReward(result.step);
  if (!isRewardDue(caculateActivity(), result.step)) return result;

  UserDataTransaction paying;
  const ActivityReward& r = *result.reward;
  if (r.kind == RewardKind::Coins) {
    // isRewardDue has ruled out None, so a reward that is not coins is a prop.
    result.coinTotal = ShopPurse::credit(r.coins);
  } else {
    const StoredKey stock(UserKey::PropNum, r.prop);
    saveUserData(stock, readUserData(stock) + 1);
  }
  saveUserData(UserKey::MissionStep, result.step + 1);
  // A reward stands only once it is on disk, as a series reward does: one the
  // store refuses now is neither shown nor written later, and stays due.
  result.paid = paying.commitOrDiscard();
  if (!result.paid) {
    engine::log("missions: the reward of step %d could not be stored", result.step);
    // The total set by the credit no longer holds after the discard, so the balance is read again.
    result.coinTotal = readUserData(UserKey::CoinNum);
  }
  return result;
}

void settleGame(int finalScore, int colourStars) {
  const int storedStars = readUserDataRaw(UserKey::MissionStarNum);
  if (colourStars > storedStars) saveUserData(UserKey::MissionStarNum, colourStars);
  // The level comes from the larger of the new and stored counts, so a stored level that lags
  // behind its count is caught up too. With 150 stored and 40 now, the level is still 1.
  const int starLevel = colourStarLevel(std::max(colourStars, storedStars));
  if (starLevel > 0 && starLevel > readUserDataRaw({UserKey::MissionAch, 6})) {
    saveUserData({UserKey::MissionAch, 6}, starLevel);
  }

  const int storedDay = readUserDataRaw(UserKey::DayScore);
  if (storedDay <= finalScore) saveUserData(UserKey::DayScore, finalScore);
  const int dayLevel = dayScoreLevel(std::max(storedDay, finalScore));
  if (dayLevel > 0 && dayLevel > readUserDataRaw({UserKey::MissionAch, 1})) {
    saveUserData({UserKey::MissionAch, 1}, dayLevel);
  }

  const int games = readUserDataRaw({UserKey::MissionAch, 2});
  // At 4 games this writes 5, and further games leave the level there.
  if (games < missionTarget(2)) saveUserData({UserKey::MissionAch, 2}, games + 1);
}

// 1 is this mission's whole target, so calling this for every prop used adds no more activity.
// Missions 5 and 3 below work the same way.
void markPropMissionDone() { saveUserData({UserKey::MissionAch, 4}, 1); }

void markShareMissionDone() { saveUserData({UserKey::MissionAch, 5}, 1); }

void markLotteryBoxMissionDone() { saveUserData({UserKey::MissionAch, 3}, 1); }

}  // namespace MissionRules
