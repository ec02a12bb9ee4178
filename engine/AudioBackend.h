// AudioBackend: what a sound output must do for the game. AudioEngine hands
// every call both the name the game used and the path it resolved to; the path
// is "" when the file is missing (already reported), and a backend then plays
// nothing but keeps its bookkeeping (an id, the current music) consistent.
// Called on the main thread only.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend();

  virtual void playBackgroundMusic(const std::string& name, const std::string& path, bool loop) = 0;
  virtual void stopBackgroundMusic() = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;

  // Returns an id for stopEffect; never 0.
  virtual unsigned playEffect(const std::string& name, const std::string& path, bool loop) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  virtual void preloadEffect(const std::string& name, const std::string& path) = 0;

 protected:
  AudioBackend() = default;
};

}  // namespace engine
