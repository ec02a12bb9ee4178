#include "meta/FirstRunDefaults.h"

#include "frame/UserData.h"
#include "frame/UserDataStore.h"

void writeFirstRunDefaults() {
  if (readUserData("TWFirstGame", false) != 0) return;
  saveUserData("TWFirstGame", 1, false);
  saveUserData("TWMissionLv", 1, true);
  saveUserData("TWSelRole", 1, false);
  saveUserData("TWRole1_LV", 1, true);
  saveUserData("TWProp1Num", 2, true);
  saveUserData("TWProp2Num", 2, true);
  saveUserData("TWProp3Num", 2, true);
  saveUserData("TWRole1Buy", 1, true);
  // The selected hero is also held in memory.
  UserData::getInstance()->setSelRole(1);
}
