/*
 * Checks the UserData singleton: what it reads from the store when created, and how its sound and
 * music switches steer the audio engine. Stored values are prepared before the first getInstance,
 * since creation is when they are read. Audio effects are checked through the events and the
 * current track that audio() reports.
 */
#include "FrameFixture.h"
#include "frame/UserDataStore.h"

// The fixture takes the suite name UserData inside this namespace; the class
// under test is ::UserData.
namespace frame_tests {

// The body is empty because the shared fixture's setup is enough; the type exists to give the
// suite its name.
class UserData : public FrameFixture {};

TEST_F(UserData, CreationReadsThePersistedSwitchesAndStartsTheRunState) {
  // The last argument says whether the key is guarded, and it matches the catalogue: only
  // TWNewTeach is.
  saveUserData("TWPlaySound", 1, false);
  saveUserData("TWPlayMusic", 1, false);
  saveUserData("TWSelRole", 3, false);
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
  // Writing straight to the store goes around saveUserData, so the value no longer fits its guard
  // and the flag reads as 0.
  engine::KeyValueStore::getInstance()->setStringForKey("TWNewTeach", "2");
  EXPECT_EQ(::UserData::getInstance()->getNewTeach(), 0);
}

TEST_F(UserData, WithSoundOffNothingPlaysOrStops) {
  ::UserData* u = ::UserData::getInstance();
  u->setSoundOff(1);
  // Nothing was started, so the returned id is 0.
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

TEST_F(UserData, SetSoundFlipsTheSwitchInMemoryOnly) {
  ::UserData* u = ::UserData::getInstance();
  u->SetSound();
  EXPECT_EQ(u->getSoundOff(), 1);
  u->SetSound();
  EXPECT_EQ(u->getSoundOff(), 0);
  // The key still reads empty, so neither flip was saved.
  EXPECT_EQ(engine::KeyValueStore::getInstance()->getStringForKey("TWPlaySound"), "");
}

TEST_F(UserData, SetMuiscOffStopsTheMusicAtOnceAndOnStartsTheGivenTrackLooping) {
  ::UserData* u = ::UserData::getInstance();
  u->playMusic("music_1.mp3");
  EXPECT_EQ(audio()->currentMusic(), "music_1.mp3");
  EXPECT_TRUE(audio()->isMusicLooping());

  // Each call flips the switch. Turning it off ignores the given track; turning it on starts that
  // track.
  u->setMuisc("music_1.mp3");
  EXPECT_EQ(u->getMusicOff(), 1);
  EXPECT_EQ(audio()->currentMusic(), "");

  u->setMuisc("music_2.mp3");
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
  // The one event comes from music_1; the second playMusic added none.
  EXPECT_EQ(audio()->eventsOfKind("music").size(), 1u);
}

}  // namespace frame_tests
