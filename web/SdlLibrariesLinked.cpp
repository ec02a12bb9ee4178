// The page's SDL_mixer and SDL_image are linked into the program (a page
// loads no shared libraries), so the backend's MixerLibrary and ImageLibrary
// point straight at them; this file stands in for engine/sdl/SdlLibraries.cpp,
// which loads the libraries with dlopen. SDL_image reads only the JPEG
// background here: every other picture comes in its premultiplied form.
#include <SDL_image.h>
#include <SDL_mixer.h>

#include "engine/sdl/SdlLibraries.h"

namespace engine {

const MixerLibrary* MixerLibrary::get() {
  static const MixerLibrary m{&::Mix_Init,          &::Mix_Quit,        &::Mix_OpenAudio,
                              &::Mix_CloseAudio,    &::Mix_AllocateChannels,
                              &::Mix_LoadMUS,       &::Mix_FreeMusic,   &::Mix_PlayMusic,
                              &::Mix_HaltMusic,     &::Mix_PauseMusic,  &::Mix_ResumeMusic,
                              &::Mix_PlayingMusic,  &::Mix_LoadWAV_RW,  &::Mix_FreeChunk,
                              &::Mix_PlayChannelTimed, &::Mix_HaltChannel, &::Mix_Pause,
                              &::Mix_Resume};
  return &m;
}

const ImageLibrary* ImageLibrary::get() {
  static const ImageLibrary m{&::IMG_Load, &::IMG_SavePNG};
  return &m;
}

}  // namespace engine
