// SdlLibraries: SDL_mixer and SDL_image, loaded the first time they are needed
// rather than with the window module. Their decoders bring some fifty
// libraries of their own, a good part of loading the module and so of the
// time to the first picture, which needs neither: the sound device opens after
// it and pictures come premultiplied. Each is loaded once, on first use, and
// stays; null where it cannot be loaded (the caller logs and falls back).
// Being loaded, they are not linked, so the few calls the backend makes are
// written here as pointer types of their C interfaces (stable across 2.x):
// the build needs SDL2's own headers only, not the two libraries' development
// packages and the decoders' headers those would install.
#pragma once

#include <SDL.h>

// As SDL_mixer names them; only pointers to them pass through the backend.
struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// SDL_mixer's flags and format for Mix_Init and Mix_OpenAudio.
constexpr int kMixInitMp3 = 0x08;
constexpr int kMixInitOgg = 0x10;
constexpr Uint16 kMixDefaultFormat = AUDIO_S16SYS;

struct MixerLibrary {
  int(SDLCALL* init)(int flags);
  void(SDLCALL* quit)();
  int(SDLCALL* openAudio)(int frequency, Uint16 format, int channels, int chunksize);
  void(SDLCALL* closeAudio)();
  int(SDLCALL* allocateChannels)(int channels);
  Mix_Music*(SDLCALL* loadMusic)(const char* file);
  void(SDLCALL* freeMusic)(Mix_Music* music);
  int(SDLCALL* playMusic)(Mix_Music* music, int loops);
  int(SDLCALL* haltMusic)();
  void(SDLCALL* pauseMusic)();
  void(SDLCALL* resumeMusic)();
  int(SDLCALL* playingMusic)();
  Mix_Chunk*(SDLCALL* loadWavRw)(SDL_RWops* source, int freeSource);
  void(SDLCALL* freeChunk)(Mix_Chunk* chunk);
  int(SDLCALL* playChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
  int(SDLCALL* haltChannel)(int channel);
  void(SDLCALL* pause)(int channel);
  void(SDLCALL* resume)(int channel);

  // Mix_LoadWAV and Mix_PlayChannel are macros over these.
  Mix_Chunk* loadWav(const char* path) const { return loadWavRw(SDL_RWFromFile(path, "rb"), 1); }
  int playChannel(int channel, Mix_Chunk* chunk, int loops) const {
    return playChannelTimed(channel, chunk, loops, -1);
  }

  static const MixerLibrary* get();
};

struct ImageLibrary {
  SDL_Surface*(SDLCALL* load)(const char* file);
  int(SDLCALL* savePng)(SDL_Surface* surface, const char* file);

  static const ImageLibrary* get();
};

}  // namespace engine
