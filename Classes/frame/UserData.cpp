/*
 * A single lazily created object reads its persisted fields once, in the constructor; from then on
 * the sound and music calls consult the switches in memory before reaching the audio engine.
 */
#include "frame/UserData.h"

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
  // Clearing the pointer lets the next getInstance() build a new object that reads the store
  // again. Pointers obtained earlier are dangling from here on.
  instance = nullptr;
}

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

void UserData::SetSound() { soundOff = soundOff != 0 ? 0 : 1; }

void UserData::playMusic(const char* name) {
  audio()->stopBackgroundMusic();
  if (musicOff != 0) return;
  audio()->playBackgroundMusic(name, true);
}

void UserData::setMuisc(const char* name) {
  if (musicOff != 0) {
    // The switch is cleared first, since playMusic() returns without starting anything while it is
    // set.
    musicOff = 0;
    playMusic(name);
  } else {
    musicOff = 1;
    stopMusic();
  }
}

void UserData::stopMusic() { audio()->stopBackgroundMusic(); }
