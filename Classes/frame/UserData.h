// UserData: the in-memory state of one run of the application (which scene is
// up, how the next game starts, the selected hero, the tutorial flag, the
// ad-wall switch) and the two sound switches, with the calls that play sound
// effects and music only when the player allows them.
//
// Access style: the fields are private and read and written through
// get<Field>()/set<Field>() accessors named after the field
// (getSceneFlag()/setSceneFlag(2), getSoundOff(), getSelRole(), ...).
// The values kept both here and in the store (the two switches under
// TWPlaySound and TWPlayMusic, the selected hero under TWSelRole) change
// through the methods below, which write both, so no caller pairs them by
// hand; a writer of the raw store (the script driver) tells followStored.
// The other fields live in memory only.
//
// Created on first use, reading the persisted values from the user-data store;
// lives for the run (releaseInstance() exists for tests and the driver).
// Main thread only.
#pragma once

#include <cstdint>

class UserData {
 public:
  static UserData* getInstance();
  static void releaseInstance();

  UserData(const UserData&) = delete;
  UserData& operator=(const UserData&) = delete;

  // 1 = sound effects off (persisted under TWPlaySound).
  int32_t getSoundOff() const { return soundOff; }
  void setSoundOff(int32_t v);
  // 1 = music off (persisted under TWPlayMusic).
  int32_t getMusicOff() const { return musicOff; }
  void setMusicOff(int32_t v);
  // 1 while the main scene is up, 2 while the game scene is up, 0 before either.
  int32_t getSceneFlag() const { return sceneFlag; }
  void setSceneFlag(int32_t v) { sceneFlag = v; }
  // The ad-wall switch of the remote configuration.
  bool getAdWallSwitch() const { return adWallSwitch; }
  void setAdWallSwitch(bool v) { adWallSwitch = v; }
  // How the next game scene starts: 1 new game, 2 continue the saved game.
  // Starts as 1 so that a game entered before anyone chose starts afresh.
  int32_t getStartMode() const { return startMode; }
  void setStartMode(int32_t v) { startMode = v; }
  // The hero the screens show and the next game plays: the selected one
  // (persisted under TWSelRole), or one lent for the next game.
  int32_t getSelRole() const { return selRole; }
  // The player selects hero v: in memory and in the store.
  void selectHero(int32_t v);
  // Hero v for the next game only, in memory (a lottery's hero; the menus
  // also put back the stored hero so, once they have checked it); TWSelRole stays.
  void lendHero(int32_t v) { selRole = v; }
  // 1 once the tutorial has been completed (persisted, guarded, under TWNewTeach).
  int32_t getNewTeach() const { return newTeach; }
  void setNewTeach(int32_t v) { newTeach = v; }
  // 0 until the main scene has been built once in this run.
  int32_t getMainEntered() const { return mainEntered; }
  void setMainEntered(int32_t v) { mainEntered = v; }

  // Plays the effect once and returns the engine's id for it; with sound off
  // plays nothing and returns 0.
  unsigned playSound(const char* name);
  // Stops that effect; does nothing with sound off.
  void stopSound(unsigned id);
  // Flips soundOff, in memory and in the store.
  void switchSound();
  // With music off, stops the background music; otherwise replaces it with
  // `name`, looping.
  void playMusic(const char* name);
  // Flips the music switch, in memory and in the store: on again starts
  // `name` looping, off stops the music.
  void switchMusic(const char* name);
  void stopMusic();

  // The store's value `name` was written as v behind this object's back (the
  // script driver's raw writes): a value kept here too follows it.
  void followStored(const char* name, int32_t v);

 private:
  UserData();
  ~UserData() = default;

  int32_t soundOff = 0;
  int32_t musicOff = 0;
  int32_t sceneFlag = 0;
  bool adWallSwitch = true;
  int32_t startMode = 1;
  int32_t selRole = 0;
  int32_t newTeach = 0;
  int32_t mainEntered = 0;
};
