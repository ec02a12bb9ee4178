#include "meta/FirstRunDefaults.h"

#include "engine/Log.h"
#include "frame/UserData.h"
#include "frame/RandomValue.h"
#include "frame/UserDataStore.h"
#include "meta/DailyRollover.h"

void writeFirstRunDefaults() {
  if (readUserData(UserKey::FirstGame) != 0) return;
  // The flag stands for the values: all of them reach the store in one commit
  // with it, so a start cut short leaves either everything or nothing, and in
  // the second case the next start writes them again.
  UserDataTransaction tx;
  saveUserData(UserKey::MissionLv, 1);
  UserData::getInstance()->selectHero(1);
  saveUserData({UserKey::RoleLevel, 1}, 1);
  saveUserData({UserKey::PropNum, 1}, 2);
  saveUserData({UserKey::PropNum, 2}, 2);
  saveUserData({UserKey::PropNum, 3}, 2);
  saveUserData({UserKey::RoleBuy, 1}, 1);
  saveUserData(UserKey::FirstGame, 1);
  if (!tx.commit())
    engine::log("first run: the defaults wait in memory until the store takes them");
}

bool drawMissionStarIfNone() {
  const int stored = readUserData(UserKey::MissionStarId);
  if (stored >= 1 && stored <= 5) return false;
  const int drawn = missionStarFromDraw(RANDOMVALUE(1, 6));
  if (stored != 0)
    engine::log("mission colour: stored %d is no colour; today's is %d", stored, drawn);
  saveUserData(UserKey::MissionStarId, drawn);
  return true;
}
