#include "meta/FirstRunDefaults.h"

#include "engine/Log.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"

void writeFirstRunDefaults() {
  if (readUserData("TWFirstGame", false) != 0) return;
  // The flag stands for the values: all of them reach the store in one commit
  // with it, so a start cut short leaves either everything or nothing, and in
  // the second case the next start writes them again.
  UserDataTransaction tx;
  saveUserData("TWMissionLv", 1, true);
  saveUserData("TWSelRole", 1, false);
  saveUserData("TWRole1_LV", 1, true);
  saveUserData("TWProp1Num", 2, true);
  saveUserData("TWProp2Num", 2, true);
  saveUserData("TWProp3Num", 2, true);
  saveUserData("TWRole1Buy", 1, true);
  saveUserData("TWFirstGame", 1, false);
  if (!tx.commit())
    engine::log("first run: the defaults wait in memory until the store takes them");
  // The selected hero is also held in memory.
  UserData::getInstance()->setSelRole(1);
}
