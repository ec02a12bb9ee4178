// SdlAudioBackend: music and effects through SDL_mixer. Effects are decoded
// once per file and kept; music streams from its file. Without an audio device
// (a server, CI) it plays nothing but keeps the same bookkeeping, so the game
// sees the same ids and music state either way. The device may open later
// than the backend is made (the window host opens it after its first
// picture): what was asked before then (the music, effects still going) starts
// when it opens. One thread at a time; SDL's calls on the main thread.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MixerLibrary;

class SdlAudioBackend : public AudioBackend {
 public:
  // Opens the default output device now, or with openNow false at
  // openDevice(); isOpen() tells whether that worked.
  explicit SdlAudioBackend(bool openNow = true);
  ~SdlAudioBackend() override;

  // Opens the device once; later calls do nothing.
  void openDevice();
  bool isOpen() const { return open_; }

  void playBackgroundMusic(const std::string& name, const std::string& path, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;

  unsigned playEffect(const std::string& name, const std::string& path, bool loop) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void preloadEffect(const std::string& name, const std::string& path) override;

  const std::string& currentMusic() const { return musicName_; }

 private:
  Mix_Chunk* chunkFor(const std::string& path);
  void startMusic();
  // An effect asked for before the device opened, still going.
  struct Waiting {
    unsigned id;
    std::string path;
    bool loop;
    bool paused;  // by pauseAllEffects since
  };
  void startEffect(unsigned id, const std::string& path, bool loop);

  const MixerLibrary* mix_ = nullptr;  // loaded when the device opens
  bool opened_ = false;                // openDevice has run
  bool open_ = false;
  bool subsystem_ = false;
  Mix_Music* music_ = nullptr;
  std::string musicName_;
  std::string musicPath_;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
  bool musicLoops_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // by path; null = could not be read
  std::map<unsigned, int> channels_;          // effect id -> mixer channel
  std::set<std::string> reported_;
  std::vector<Waiting> waiting_;
  std::vector<std::string> toPreload_;
  unsigned nextId_ = 1;
};

}  // namespace engine
