/*
 * Exercises the object that holds the player's settings in memory and keeps them in step with the
 * key-value store and the audio output. Each test obtains it from getInstance, acts on it, then
 * checks a getter, the stored text or the events recorded by audio(). Saved values are read at
 * creation, so tests that depend on one write the store before asking for the instance. The sound
 * and music switches count inverted: 1 is off.
 */
#include "FrameFixture.h"
#include "frame/UserDataStore.h"

// The fixture takes the suite name UserData inside this namespace; the class
// under test is ::UserData.
namespace frame_tests {

class UserData : public FrameFixture {};

TEST_F(UserData, CreationReadsThePersistedSwitchesAndStartsTheRunState) {
  saveUserData("TWPlaySound", 1, false);
  saveUserData("TWPlayMusic", 1, false);
  saveUserData("TWSelRole", 3, false);
  // The last argument matches the key's guarded flag; of these four keys only TWNewTeach is
  // guarded.
  saveUserData("TWNewTeach", 1, true);
  ::UserData* u = ::UserData::getInstance();
  EXPECT_EQ(u->getSoundOff(), 1);
  EXPECT_EQ(u->getMusicOff(), 1);
  EXPECT_EQ(u->getSelRole(), 3);
  EXPECT_EQ(u->getNewTeach(), 1);
  EXPECT_EQ(u->getSceneFlag(), 0);
  EXPECT_TRUE(u->getAdWallSwitch());
  EXPECT_EQ(u->getStartMode(), 1);
  EXPECT_EQ(u->getMainEntered(), 0);
}

TEST_F(UserData, ATamperedTutorialFlagReadsAsNotDone) {
  saveUserData("TWNewTeach", 1, true);
  // Writes past saveUserData, so what guards the saved 1 no longer matches the new text; the 2 is
  // refused and reads as 0.
  engine::KeyValueStore::getInstance()->setStringForKey("TWNewTeach", "2");
  EXPECT_EQ(::UserData::getInstance()->getNewTeach(), 0);
}

TEST_F(UserData, WithSoundOffNothingPlaysOrStops) {
  ::UserData* u = ::UserData::getInstance();
  u->setSoundOff(1);
  // With sound off the id is 0 and the request does not reach the audio output, nor does the stop
  // below.
  EXPECT_EQ(u->playSound("menu_sound_1.mp3"), 0u);
  u->stopSound(1);
  EXPECT_TRUE(audio()->events().empty());
}

TEST_F(UserData, WithSoundOnTheEffectPlaysOnceAndStopsByItsId) {
  ::UserData* u = ::UserData::getInstance();
  const unsigned id = u->playSound("menu_sound_1.mp3");
  const auto played = audio()->eventsOfKind("effect");
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].name, "menu_sound_1.mp3");
  EXPECT_FALSE(played[0].loop);
  EXPECT_EQ(played[0].id, id);
  u->stopSound(id);
  const auto stopped = audio()->eventsOfKind("stopEffect");
  ASSERT_EQ(stopped.size(), 1u);
  EXPECT_EQ(stopped[0].id, id);
}

TEST_F(UserData, TheSwitchesAndTheSelectedHeroChangeInMemoryAndInTheStoreTogether) {
  ::UserData* u = ::UserData::getInstance();
  engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
  u->switchSound();
  EXPECT_EQ(u->getSoundOff(), 1);
  EXPECT_EQ(store->getStringForKey("TWPlaySound"), "1");
  u->switchSound();
  EXPECT_EQ(u->getSoundOff(), 0);
  EXPECT_EQ(store->getStringForKey("TWPlaySound"), "0");
  u->switchMusic("music_1.mp3");
  EXPECT_EQ(store->getStringForKey("TWPlayMusic"), "1");
  u->selectHero(4);
  EXPECT_EQ(u->getSelRole(), 4);
  EXPECT_EQ(store->getStringForKey("TWSelRole"), "4");
  // A hero lent for the next game is not selected.
  u->lendHero(6);
  EXPECT_EQ(u->getSelRole(), 6);
  // The store keeps 4, so an instance created later would start with the chosen hero, not the lent
  // one.
  EXPECT_EQ(store->getStringForKey("TWSelRole"), "4");
}

TEST_F(UserData, ARawWriteOfAValueKeptInMemoryTooIsFollowed) {
  ::UserData* u = ::UserData::getInstance();
  struct Case {
    const char* name;
    int v;
    int32_t (::UserData::*read)() const;
  };
  const Case cases[] = {{"TWSelRole", 5, &::UserData::getSelRole},
                        {"TWNewTeach", 1, &::UserData::getNewTeach},
                        {"TWPlaySound", 1, &::UserData::getSoundOff},
                        {"TWPlayMusic", 1, &::UserData::getMusicOff}};
  for (const Case& c : cases) {
    // Only the in-memory copy is at issue: the new value is passed in, and the test does not write
    // it to the store.
    u->followStored(c.name, c.v);
    EXPECT_EQ((u->*c.read)(), c.v) << c.name;
  }
  u->followStored("TWCoinNum", 7);
  EXPECT_EQ(u->getSelRole(), 5) << "a key kept only in the store changes nothing here";
}

TEST_F(UserData, SwitchingMusicOffStopsTheMusicAtOnceAndOnStartsTheGivenTrackLooping) {
  ::UserData* u = ::UserData::getInstance();
  u->playMusic("music_1.mp3");
  EXPECT_EQ(audio()->currentMusic(), "music_1.mp3");
  EXPECT_TRUE(audio()->isMusicLooping());

  u->switchMusic("music_1.mp3");
  EXPECT_EQ(u->getMusicOff(), 1);
  EXPECT_EQ(audio()->currentMusic(), "");

  // Another track than before shows that the argument decides what starts, not the music last
  // played.
  u->switchMusic("music_2.mp3");
  EXPECT_EQ(u->getMusicOff(), 0);
  EXPECT_EQ(audio()->currentMusic(), "music_2.mp3");
  EXPECT_TRUE(audio()->isMusicLooping());
}

TEST_F(UserData, PlayMusicWithMusicOffStopsAndStartsNothing) {
  ::UserData* u = ::UserData::getInstance();
  u->playMusic("music_1.mp3");
  u->setMusicOff(1);
  u->playMusic("music_2.mp3");
  EXPECT_EQ(audio()->currentMusic(), "");
  // The one start is music_1 from before the switch; music_2 was not handed to the audio output.
  EXPECT_EQ(audio()->eventsOfKind("music").size(), 1u);
}

}  // namespace frame_tests
