/*
 * Opens the two libraries by file name at run time and fills a table of function pointers for
 * each. A table is handed out only when every function in it was found; otherwise get returns
 * null. The outcome of the first call, good or bad, is kept for the rest of the process.
 */
#include "engine/sdl/SdlLibraries.h"

#include <dlfcn.h>

#include "engine/Log.h"

namespace engine {

namespace {

void* openLibrary(const char* file) {
  // RTLD_NOW resolves everything at once, so a missing dependency fails here and not in the middle
  // of a later call.
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // Read once into a variable, because dlerror clears its message when called.
    const char* e = dlerror();
    log("SdlLibraries: cannot load %s (%s)", file, e ? e : "unknown error");
  }
  return handle;
}

// Points `slot` at the library's function `name`; false (and a log line)
// where it has none.
template <typename Function>
bool bind(void* handle, const char* name, Function& slot) {
  slot = reinterpret_cast<Function>(dlsym(handle, name));
  if (!slot) log("SdlLibraries: no %s in its library", name);
  return slot != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::get() {
  static MixerLibrary m;
  static const bool loaded = [] {
    void* h = openLibrary("libSDL2_mixer-2.0.so.0");
    // The chain stops at the first missing function, leaving later pointers null; callers never
    // see such a half-filled table.
    return h && bind(h, "Mix_Init", m.init) && bind(h, "Mix_Quit", m.quit) &&
           bind(h, "Mix_OpenAudio", m.openAudio) && bind(h, "Mix_CloseAudio", m.closeAudio) &&
           bind(h, "Mix_AllocateChannels", m.allocateChannels) &&
           bind(h, "Mix_LoadMUS", m.loadMusic) && bind(h, "Mix_FreeMusic", m.freeMusic) &&
           bind(h, "Mix_PlayMusic", m.playMusic) && bind(h, "Mix_HaltMusic", m.haltMusic) &&
           bind(h, "Mix_PauseMusic", m.pauseMusic) && bind(h, "Mix_ResumeMusic", m.resumeMusic) &&
           bind(h, "Mix_PlayingMusic", m.playingMusic) && bind(h, "Mix_LoadWAV_RW", m.loadWavRw) &&
           bind(h, "Mix_FreeChunk", m.freeChunk) &&
           bind(h, "Mix_PlayChannelTimed", m.playChannelTimed) &&
           bind(h, "Mix_HaltChannel", m.haltChannel) && bind(h, "Mix_Pause", m.pause) &&
           bind(h, "Mix_Resume", m.resume);
  }();
  return loaded ? &m : nullptr;
}

const ImageLibrary* ImageLibrary::get() {
  static ImageLibrary m;
  static const bool loaded = [] {
    // The handle is never closed, so the pointers stay valid.
    void* h = openLibrary("libSDL2_image-2.0.so.0");
    return h && bind(h, "IMG_Load", m.load) && bind(h, "IMG_SavePNG", m.savePng);
  }();
  return loaded ? &m : nullptr;
}

}  // namespace engine
