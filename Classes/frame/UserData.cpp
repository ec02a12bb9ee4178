/*
 * Keeps the run's switches, hero and tutorial flag in memory in front of the user-data store, and
 * gates sound and music on them. The constructor loads the four persisted values; the setters
 * change the field and then save it, so later reads need no store access. Each audio call tests
 * its switch first, and any nonzero value counts as off.
 */
#include "frame/UserData.h"

#include <cstring>

#include "engine/AudioEngine.h"
#include "frame/UserDataStore.h"

namespace {
UserData* instance = nullptr;
engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
}  // namespace

UserData* UserData::getInstance() {
  if (!instance) instance = new UserData();
  return instance;
}

void UserData::releaseInstance() {
  delete instance;
  instance = nullptr;
}

// A value never saved reads as 0, so a fresh install starts with sound and music on.
UserData::UserData()
    : soundOff(readUserData(UserKey::PlaySound)),
      musicOff(readUserData(UserKey::PlayMusic)),
      selRole(readUserData(UserKey::SelRole)),
      newTeach(readUserData(UserKey::NewTeach)) {}

unsigned UserData::playSound(const char* name) {
  if (soundOff != 0) return 0;
  return audio()->playEffect(name);
}

void UserData::stopSound(unsigned id) {
  if (soundOff != 0) return;
  audio()->stopEffect(id);
}

void UserData::setSoundOff(int32_t v) {
  soundOff = v;
  saveUserData(UserKey::PlaySound, v);
}

void UserData::setMusicOff(int32_t v) {
  musicOff = v;
  saveUserData(UserKey::PlayMusic, v);
}

void UserData::selectHero(int32_t v) {
  selRole = v;
  saveUserData(UserKey::SelRole, v);
}

void UserData::switchSound() { setSoundOff(soundOff != 0 ? 0 : 1); }

void UserData::playMusic(const char* name) {
  audio()->stopBackgroundMusic();
  if (musicOff != 0) return;
  audio()->playBackgroundMusic(name, true);
}

void UserData::switchMusic(const char* name) {
  // The switch must change before playMusic, which returns without playing while musicOff is
  // nonzero.
  if (musicOff != 0) {
    setMusicOff(0);
    playMusic(name);
  } else {
    setMusicOff(1);
    stopMusic();
  }
}

void UserData::stopMusic() { audio()->stopBackgroundMusic(); }

void UserData::followStored(const char* name, int32_t v) {
  const StoredKey keys[] = {UserKey::SelRole, UserKey::NewTeach, UserKey::PlaySound,
                            UserKey::PlayMusic};
  // fields pairs with keys by position, so both lists must keep the same order. Only memory is
  // written here, since the store already holds v.
  int32_t* fields[] = {&selRole, &newTeach, &soundOff, &musicOff};
  for (std::size_t i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
    if (std::strcmp(name, keys[i].name()) == 0) *fields[i] = v;
  }
}
