/*
 * Plays sound through SDL_mixer's function table and keeps ids and flags going when there is none.
 * The stage decides what a call does: before openDevice requests are noted, once open_ is set they
 * reach the mixer, and after a failed opening effects are dropped. openDevice replays the notes
 * through the same startMusic and startEffect that later calls use. Decoded chunks stay in chunks_
 * until the destructor, while channels_ ties effect ids to mixer channels.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <vector>

#include "engine/Log.h"
#include "engine/sdl/SdlLibraries.h"

namespace engine {

namespace {
// Enough voices for a burst of stars plus the hero's and the enemy's sounds.
constexpr int kChannels = 32;
}  // namespace

SdlAudioBackend::SdlAudioBackend(bool openNow) {
  if (openNow) openDevice();
}

void SdlAudioBackend::openDevice() {
  if (opened_) return;
  opened_ = true;
  // What waited starts below; without a device it is dropped, as it would
  // have played nothing had it been asked for then.
  std::vector<Waiting> waiting;
  waiting.swap(waiting_);
  std::vector<std::string> toPreload;
  toPreload.swap(toPreload_);
  mix_ = MixerLibrary::get();
  if (!mix_) {
    log("SdlAudioBackend: no SDL_mixer; sounds are silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("SdlAudioBackend: no audio (%s); sounds are silent", SDL_GetError());
    return;
  }
  // Set before the device is tried, so the destructor still balances SDL_InitSubSystem when
  // openAudio fails.
  subsystem_ = true;
  mix_->init(kMixInitOgg | kMixInitMp3);
  if (mix_->openAudio(44100, kMixDefaultFormat, 2, 1024) != 0) {
    log("SdlAudioBackend: cannot open the audio device (%s); sounds are silent", SDL_GetError());
    return;
  }
  mix_->allocateChannels(kChannels);
  open_ = true;
  for (const std::string& path : toPreload) chunkFor(path);
  if (musicPlaying_) {
    startMusic();
    if (musicPaused_) mix_->pauseMusic();
  }
  for (const Waiting& w : waiting) {
    startEffect(w.id, w.path, w.loop);
    // startEffect leaves no entry when the file is unreadable or no channel is free, so there may
    // be nothing to pause.
    auto it = channels_.find(w.id);
    if (w.paused && it != channels_.end()) mix_->pause(it->second);
  }
}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback halts before the music and chunks it reads are freed, and the mixer closes after
  // that.
  if (open_) {
    mix_->haltChannel(-1);
    mix_->haltMusic();
    if (music_) mix_->freeMusic(music_);
    for (auto& kv : chunks_)
      if (kv.second) mix_->freeChunk(kv.second);
    mix_->closeAudio();
  }
  if (subsystem_) {
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioBackend::playBackgroundMusic(const std::string& name, const std::string& path,
                                          bool loop) {
  // Comes first because it frees the old track and clears fields that are set below.
  stopBackgroundMusic();
  musicName_ = name;
  musicPlaying_ = true;
  musicPaused_ = false;
  musicLoops_ = loop;
  musicPath_ = path;
  if (open_) startMusic();
}

void SdlAudioBackend::startMusic() {
  const std::string& path = musicPath_;
  if (path.empty()) return;
  music_ = mix_->loadMusic(path.c_str());
  if (!music_) {
    // insert gives true only for a path not yet in the set, so a bad file is logged once.
    if (reported_.insert(path).second)
      log("SdlAudioBackend: cannot play the music '%s': %s", path.c_str(), SDL_GetError());
    return;
  }
  mix_->playMusic(music_, musicLoops_ ? -1 : 1);
}

void SdlAudioBackend::stopBackgroundMusic() {
  musicPlaying_ = false;
  musicPaused_ = false;
  musicName_.clear();
  musicPath_.clear();
  if (!open_) return;
  mix_->haltMusic();
  if (music_) mix_->freeMusic(music_);
  music_ = nullptr;
}

void SdlAudioBackend::pauseBackgroundMusic() {
  if (!musicPlaying_) return;
  musicPaused_ = true;
  if (open_) mix_->pauseMusic();
}

void SdlAudioBackend::resumeBackgroundMusic() {
  if (!musicPlaying_) return;
  musicPaused_ = false;
  if (open_) mix_->resumeMusic();
}

bool SdlAudioBackend::isBackgroundMusicPlaying() const {
  if (!musicPlaying_ || musicPaused_) return false;
  // A track played once ends by itself; without a device it never started.
  if (open_ && music_ && !musicLoops_) return mix_->playingMusic() != 0;
  // The flags alone answer here: a looping track, one that failed to load or one without a device
  // counts as playing until paused or stopped.
  return true;
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = mix_->loadWav(path.c_str());
  if (!chunk) log("SdlAudioBackend: cannot read the sound '%s': %s", path.c_str(), SDL_GetError());
  // A null is stored too, so an unreadable file is tried and logged once, not at each play.
  chunks_[path] = chunk;
  return chunk;
}

unsigned SdlAudioBackend::playEffect(const std::string& name, const std::string& path, bool loop) {
  (void)name;
  const unsigned id = nextId_++;
  // Past the largest unsigned value the counter wraps to 0 and is moved on to 1, so 0 is never an
  // id.
  if (nextId_ == 0) nextId_ = 1;
  if (path.empty()) return id;
  if (open_)
    startEffect(id, path, loop);
  else if (!opened_)
    waiting_.push_back(Waiting{id, path, loop, false});
  return id;
}

void SdlAudioBackend::startEffect(unsigned id, const std::string& path, bool loop) {
  Mix_Chunk* chunk = chunkFor(path);
  if (!chunk) return;
  const int channel = mix_->playChannel(-1, chunk, loop ? -1 : 0);
  // Negative when no channel is free, and the effect is dropped. Otherwise, if finished effect 5
  // had channel 3 and effect 9 now gets it, entry 5 goes, so stopEffect(5) cannot cut off 9.
  if (channel >= 0) {
    // A channel now serves this effect only; forget whoever had it before.
    for (auto it = channels_.begin(); it != channels_.end();)
      it = it->second == channel ? channels_.erase(it) : std::next(it);
    channels_[id] = channel;
  }
}

void SdlAudioBackend::stopEffect(unsigned id) {
  // A waiting effect has no channel yet, so removing its note is enough.
  for (auto w = waiting_.begin(); w != waiting_.end(); ++w)
    if (w->id == id) {
      waiting_.erase(w);
      return;
    }
  auto it = channels_.find(id);
  if (it == channels_.end()) return;
  if (open_) mix_->haltChannel(it->second);
  channels_.erase(it);
}

void SdlAudioBackend::pauseAllEffects() {
  if (open_) mix_->pause(-1);
  for (Waiting& w : waiting_) w.paused = true;
}

void SdlAudioBackend::resumeAllEffects() {
  if (open_) mix_->resume(-1);
  for (Waiting& w : waiting_) w.paused = false;
}

void SdlAudioBackend::stopAllEffects() {
  if (open_) mix_->haltChannel(-1);
  channels_.clear();
  waiting_.clear();
}

void SdlAudioBackend::preloadEffect(const std::string& name, const std::string& path) {
  (void)name;
  if (path.empty()) return;
  if (open_)
    chunkFor(path);
  else if (!opened_)
    toPreload_.push_back(path);
}

}  // namespace engine
