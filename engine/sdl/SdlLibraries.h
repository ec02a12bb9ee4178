// SdlLibraries: SDL_mixer and SDL_image, loaded the first time they are needed
// rather than with the window module. Their decoders bring some fifty
// libraries of their own, a good part of loading the module and so of the
// time to the first picture, which needs neither: the sound device opens after
// it and pictures come premultiplied. Each is loaded once, on first use, and
// stays; null where it cannot be loaded (the caller logs and falls back).
#pragma once

#include <SDL_image.h>
#include <SDL_mixer.h>

namespace engine {

struct MixerLibrary {
  decltype(&::Mix_Init) init;
  decltype(&::Mix_Quit) quit;
  decltype(&::Mix_OpenAudio) openAudio;
  decltype(&::Mix_CloseAudio) closeAudio;
  decltype(&::Mix_AllocateChannels) allocateChannels;
  decltype(&::Mix_LoadMUS) loadMusic;
  decltype(&::Mix_FreeMusic) freeMusic;
  decltype(&::Mix_PlayMusic) playMusic;
  decltype(&::Mix_HaltMusic) haltMusic;
  decltype(&::Mix_PauseMusic) pauseMusic;
  decltype(&::Mix_ResumeMusic) resumeMusic;
  decltype(&::Mix_PlayingMusic) playingMusic;
  decltype(&::Mix_LoadWAV_RW) loadWavRw;
  decltype(&::Mix_FreeChunk) freeChunk;
  decltype(&::Mix_PlayChannelTimed) playChannelTimed;
  decltype(&::Mix_HaltChannel) haltChannel;
  decltype(&::Mix_Pause) pause;
  decltype(&::Mix_Resume) resume;

  // Mix_LoadWAV and Mix_PlayChannel are macros over these.
  Mix_Chunk* loadWav(const char* path) const { return loadWavRw(SDL_RWFromFile(path, "rb"), 1); }
  int playChannel(int channel, Mix_Chunk* chunk, int loops) const {
    return playChannelTimed(channel, chunk, loops, -1);
  }

  static const MixerLibrary* get();
};

struct ImageLibrary {
  decltype(&::IMG_Load) load;
  decltype(&::IMG_SavePNG) savePng;

  static const ImageLibrary* get();
};

}  // namespace engine
