/*
 * Turns the six stored mission counts into the day's activity and pays the activity rewards in
 * step order. The first functions work only on the values passed in; those under the store heading
 * read the saves and feed them through the same arithmetic, so the badge and the payout rest on
 * one sum. The stored step is both the number of rewards taken and the index of the next one, and
 * here only a committed payment moves it on.
 */
#include "meta/MissionRules.h"

#include <algorithm>
#include <cstdio>

#include "engine/Log.h"
#include "frame/UserDataStore.h"

namespace MissionRules {

namespace {

// With every mission at its target the activity is 30 + 25 + 10 + 10 + 10 + 15 = 100.
constexpr std::array<int, kMissionCount> kTargets = {3, 5, 1, 1, 1, 3};

// Indexed by step. The last row answers for a step with no reward, so callers get kind None and
// not a null.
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
  // Counts past the target earn nothing more: 7 on mission 2 counts as 5 and gives 25.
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
  return std::min(activity, kMaxActivity) / 20;
}

float trackShare(int activity, int piece) {
  // Pieces count from 0 and span 20 points each: activity 50 fills pieces 0 and 1, half of piece 2
  // (50 - 40 = 10 of 20) and none of piece 3.
  const int into = std::min(std::max(activity, 0), kMaxActivity) - 20 * piece;
  return static_cast<float>(std::min(std::max(into, 0), 20)) / 20.0f;
}

const ActivityReward& activityReward(int step) {
  if (step < 0 || step >= kRewardCount) return kRewards[kRewardCount];
  return kRewards[step];
}

bool isRewardDue(int activity, int step) {
  const ActivityReward& r = activityReward(step);
  // The kind must be tested too: the None row needs 0, which an activity of 0 would already meet.
  return r.kind != RewardKind::None && activity >= r.need;
}

bool showsRewardBadge(int activity, int step) {
  // Activity 45 reaches 2 marks, so the badge shows at steps 0 and 1 and goes out at step 2.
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
  if (target <= 0 || v <= 0) return 0.0f;
  return static_cast<float>(std::min(v, target)) / static_cast<float>(target);
}

int nextScoreMark(int v) {
  if (v <= 0) return 8000;
  if (v == 1) return 12000;
  return 15000;
}

int nextStarMark(int v) {
  if (v <= 0) return 100;
  if (v == 1) return 200;
  return 400;
}

std::string colourMissionText(int starId, int v) {
  if (starId < 1 || starId > 5) return std::string();
  return std::string("\"") + kColourNames[starId - 1] + "\"" + std::to_string(nextStarMark(v));
}

// ---- The store ---------------------------------------------------------------

int readMission(int k) {
  if (missionTarget(k) == 0) return 0;
  const StoredKey key(UserKey::MissionAch, k);
  const int v = readUserData(key);
  // Only logged: the raw value is returned, and missionActivity does the limiting when the sum is
  // made.
  if (v < 0 || v > missionTarget(k)) {
    engine::log("missions: %s holds %d, outside 0..%d; it counts as %d", key.name(), v,
                missionTarget(k), v < 0 ? 0 : missionTarget(k));
  }
  return v;
}

MissionValues readMissions() {
  MissionValues values{};
  for (int k = 1; k <= kMissionCount; ++k) values[k - 1] = readMission(k);
  return values;
}

int caculateActivity() { return activityOf(readMissions()); }

int readMissionStep() {
  const int step = readUserData(UserKey::MissionStep);
  if (step < 0 || step > kRewardCount) {
    engine::log("missions: TWMissionStep holds %d, outside 0..%d; no reward is paid today", step,
                kRewardCount);
    // This step selects the None row, so nothing is due and the badge stays off.
    return kRewardCount;
  }
  return step;
}

bool isRewardBadgeShown() { return showsRewardBadge(caculateActivity(), readMissionStep()); }

TakeResult takeActivityReward() {
  TakeResult result;
  result.step = readMissionStep();
  result.reward = &activityReward(result.step);
  if (!isRewardDue(caculateActivity(), result.step)) return result;

  // The reward and the raised step go in together, so neither a second payout nor a lost reward
  // can come from storing just one.
  UserDataTransaction paying;
  const ActivityReward& r = *result.reward;
  if (r.kind == RewardKind::Coins) {
    result.coinTotal = readUserDataInRange(UserKey::CoinNum) + r.coins;
    saveUserData(UserKey::CoinNum, result.coinTotal);
  } else {
    const StoredKey stock(UserKey::PropNum, r.prop);
    saveUserData(stock, readUserDataInRange(stock) + 1);
  }
  saveUserData(UserKey::MissionStep, result.step + 1);
  // A reward stands only once it is on disk, as a series reward does: one the
  // store refuses now is neither shown nor written later, and stays due.
  result.paid = paying.commitOrDiscard();
  if (!result.paid) {
    engine::log("missions: the reward of step %d could not be stored", result.step);
    // Read again after the discard, so the total leaves out the refused coins.
    result.coinTotal = readUserDataInRange(UserKey::CoinNum);
  }
  return result;
}

// Sets 1 and does not add, so sharing again keeps the count at its target.
void markShareMissionDone() { saveUserData({UserKey::MissionAch, 5}, 1); }

void markLotteryBoxMissionDone() { saveUserData({UserKey::MissionAch, 3}, 1); }

}  // namespace MissionRules
