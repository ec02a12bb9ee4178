// The first-run defaults: written once, on the first start only.
#include <gtest/gtest.h>

#include <string>

#include "engine/KeyValueStore.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "meta/FirstRunDefaults.h"
#include "tests/support/GameTestFixture.h"

namespace {

class FirstRun : public GameTestFixture {};

}  // namespace

TEST_F(FirstRun, ANewPlayerOwnsHeroOneAtLevelOneWithTwoOfEachBoardProp) {
  engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
  const long commits = store->commitCount();
  writeFirstRunDefaults();
  // The flag stands for the values: they reach the file in the same commit,
  // so a start cut short leaves all of them or none (and then runs again).
  EXPECT_EQ(store->commitCount() - commits, 1);
  struct Case {
    const char* key;
    bool guarded;
    int value;
  };
  const Case cases[] = {{"TWFirstGame", false, 1}, {"TWMissionLv", true, 1},
                        {"TWSelRole", false, 1},   {"TWRole1_LV", true, 1},
                        {"TWRole1Buy", true, 1},   {"TWProp1Num", true, 2},
                        {"TWProp2Num", true, 2},   {"TWProp3Num", true, 2}};
  for (const Case& c : cases) EXPECT_EQ(readUserData(c.key, c.guarded), c.value) << c.key;
  // Guarded values carry their digests, so they survive the next read.
  EXPECT_FALSE(engine::KeyValueStore::getInstance()->getStringForKey("TWProp2Num_MD5").empty());
  EXPECT_EQ(UserData::getInstance()->getSelRole(), 1);
}

TEST_F(FirstRun, ALaterStartWritesNothing) {
  writeFirstRunDefaults();
  saveUserData("TWProp1Num", 0, true);
  saveUserData("TWMissionLv", 7, true);
  writeFirstRunDefaults();
  EXPECT_EQ(readUserData("TWProp1Num", true), 0);
  EXPECT_EQ(readUserData("TWMissionLv", true), 7);
}

// Without any configuration answer no day has drawn today's colour: one is
// drawn at start and kept; a colour already drawn stays (only the rollover of
// a new day draws again), and a stored value that is no colour is replaced.
TEST_F(FirstRun, TodaysColourIsDrawnOnceWhenNoneWasEverDrawn) {
  struct Case {
    const char* what;
    int stored;  // -1: the key is not stored at all
    bool draws;
  } cases[] = {
      {"never stored", -1, true}, {"stored 0", 0, true}, {"stored 6", 6, true},
      {"stored -3", -3, true},    {"stored 1", 1, false}, {"stored 5", 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::KeyValueStore::getInstance()->removeKey("TWMission_StarID");
    engine::KeyValueStore::getInstance()->removeKey("TWMission_StarID_MD5");
    if (c.stored != -1) saveUserData("TWMission_StarID", c.stored, true);
    EXPECT_EQ(drawMissionStarIfNone(), c.draws);
    const int colour = readUserData("TWMission_StarID", true);
    EXPECT_GE(colour, 1);
    EXPECT_LE(colour, 5);
    if (!c.draws) {
      EXPECT_EQ(colour, c.stored);
    }
    EXPECT_FALSE(drawMissionStarIfNone()) << "drawn once";
    EXPECT_EQ(readUserData("TWMission_StarID", true), colour);
  }
}
