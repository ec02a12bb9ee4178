// AudioEngine: the game's sound calls, by file name. Names are resolved through
// FileUtils (so "x.mp3" finds a packaged "x.wav"); a missing file is reported by
// the resolution and the call still reaches the backend with an empty path,
// which plays nothing. Until a window host installs a real backend, sound goes
// to a HeadlessAudio recorder. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/AudioBackend.h"

namespace engine {

class HeadlessAudio;

class AudioEngine {
 public:
  static AudioEngine* getInstance();
  static void destroyInstance();

  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Null puts a fresh HeadlessAudio back.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend* backend() const { return backend_.get(); }
  // The backend when it is the headless recorder, else null.
  HeadlessAudio* headless() const;

  void playBackgroundMusic(const char* name, bool loop = false);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const;

  // Returns the effect's id for stopEffect (0 for a null name).
  unsigned playEffect(const char* name, bool loop = false);
  void stopEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void preloadEffect(const char* name);

 private:
  AudioEngine();
  ~AudioEngine();

  std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
