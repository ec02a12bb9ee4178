// MissionBadge: when the main menu's missions button carries its badge. The
// day's activity adds up the six mission achievements (a1 ... a6 as stored
// under "TWMissionAch_1".."TWMissionAch_6"): 10 a point for a1, 5 for a2,
// a flat 10 each for a3, a4 and a5 once they are above 0, 5 a point for a6;
// only achievements above 0 count, and the sum stops at 100. Every 20 points
// is an activity mark (0 to 5); the badge shows while the activity rewards
// taken ("TWMissionStep") differ from the marks reached.
#pragma once

#include <array>

namespace MissionBadge {

using Achievements = std::array<int, 6>;

// The day's activity, 0..100.
int activity(const Achievements& a);
// Activity marks reached: 0 below 20, one more for every further 20, 5 at 100.
int marksReached(int activity);
// True when an activity reward can be taken.
bool isRewardDue(const Achievements& a, int rewardsTaken);
// The same from the store.
bool isRewardDueFromStore();

}  // namespace MissionBadge
