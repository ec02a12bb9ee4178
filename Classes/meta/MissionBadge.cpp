/*
 * Decides whether the missions button carries its badge: six achievement counts become activity,
 * activity becomes marks, and the marks are compared with the rewards taken. The store variant
 * only gathers the seven values and applies the same rule.
 */
#include "meta/MissionBadge.h"

#include <algorithm>
#include <cstdio>

#include "frame/UserDataStore.h"

namespace MissionBadge {

int activity(const Achievements& a) {
  // Wide enough for any stored value: a tampered count cannot wrap the sum.
  long long sum = 0;
  if (a[0] > 0) sum += 10LL * a[0];
  if (a[1] > 0) sum += 5LL * a[1];
  for (int i = 2; i <= 4; ++i)
    if (a[i] > 0) sum += 10;
  if (a[5] > 0) sum += 5LL * a[5];
  // Counts 3, 5, 1, 1, 1, 3 give 30 + 25 + 30 + 15 = 100.
  return static_cast<int>(std::min<long long>(sum, 100));
}

// Integer division drops the remainder, so 59 gives 2.
int marksReached(int activity) { return std::clamp(activity, 0, 100) / 20; }

bool isRewardDue(const Achievements& a, int rewardsTaken) {
  return rewardsTaken != marksReached(activity(a));
}

bool isRewardDueFromStore() {
  Achievements a{};
  for (int i = 0; i < 6; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "TWMissionAch_%d", i + 1);
    a[static_cast<size_t>(i)] = readUserData(key, true);
  }
  return isRewardDue(a, readUserData("TWMissionStep", true));
}

}  // namespace MissionBadge
