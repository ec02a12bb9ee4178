#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {
// Enough voices for a burst of stars plus the hero's and the enemy's sounds.
constexpr int kChannels = 32;
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("SdlAudioBackend: no audio (%s); sounds are silent", SDL_GetError());
    return;
  }
  subsystem_ = true;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("SdlAudioBackend: cannot open the audio device (%s); sounds are silent", Mix_GetError());
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& kv : chunks_)
      if (kv.second) Mix_FreeChunk(kv.second);
    Mix_CloseAudio();
  }
  if (subsystem_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioBackend::playBackgroundMusic(const std::string& name, const std::string& path,
                                          bool loop) {
  stopBackgroundMusic();
  musicName_ = name;
  musicPlaying_ = true;
  musicPaused_ = false;
  musicLoops_ = loop;
  if (!open_ || path.empty()) return;
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) {
    if (reported_.insert(path).second)
      log("SdlAudioBackend: cannot play the music '%s': %s", path.c_str(), Mix_GetError());
    return;
  }
  Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioBackend::stopBackgroundMusic() {
  musicPlaying_ = false;
  musicPaused_ = false;
  musicName_.clear();
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
}

void SdlAudioBackend::pauseBackgroundMusic() {
  if (!musicPlaying_) return;
  musicPaused_ = true;
  if (open_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeBackgroundMusic() {
  if (!musicPlaying_) return;
  musicPaused_ = false;
  if (open_) Mix_ResumeMusic();
}

bool SdlAudioBackend::isBackgroundMusicPlaying() const {
  if (!musicPlaying_ || musicPaused_) return false;
  // A track played once ends by itself; without a device it never started.
  if (open_ && music_ && !musicLoops_) return Mix_PlayingMusic() != 0;
  return true;
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) log("SdlAudioBackend: cannot read the sound '%s': %s", path.c_str(), Mix_GetError());
  chunks_[path] = chunk;
  return chunk;
}

unsigned SdlAudioBackend::playEffect(const std::string& name, const std::string& path, bool loop) {
  (void)name;
  const unsigned id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  if (!open_ || path.empty()) return id;
  Mix_Chunk* chunk = chunkFor(path);
  if (!chunk) return id;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel >= 0) {
    // A channel now serves this effect only; forget whoever had it before.
    for (auto it = channels_.begin(); it != channels_.end();)
      it = it->second == channel ? channels_.erase(it) : std::next(it);
    channels_[id] = channel;
  }
  return id;
}

void SdlAudioBackend::stopEffect(unsigned id) {
  auto it = channels_.find(id);
  if (it == channels_.end()) return;
  if (open_) Mix_HaltChannel(it->second);
  channels_.erase(it);
}

void SdlAudioBackend::pauseAllEffects() {
  if (open_) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
  if (open_) Mix_Resume(-1);
}

void SdlAudioBackend::stopAllEffects() {
  if (open_) Mix_HaltChannel(-1);
  channels_.clear();
}

void SdlAudioBackend::preloadEffect(const std::string& name, const std::string& path) {
  (void)name;
  if (open_ && !path.empty()) chunkFor(path);
}

}  // namespace engine
