#include "engine/sdl/SdlEvents.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {

bool exists(const std::string& path, int mode) { return ::access(path.c_str(), mode) == 0; }

// True when libdbus could reach no session bus: no address given, no bus
// socket of the user's, and no dbus-launch where libdbus runs it from (its
// install folder, then PATH).
bool sessionBusOutOfReach() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"))
    if (*runtime && exists(std::string(runtime) + "/bus", F_OK)) return false;
  if (exists("/usr/bin/dbus-launch", X_OK)) return false;
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string folder = path.substr(start, end - start);
    if (exists((folder.empty() ? "." : folder) + "/dbus-launch", X_OK)) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

SdlEvents::SdlEvents() {
  static bool first = true;
  const bool spareTheFork = first && sessionBusOutOfReach();
  first = false;
  if (spareTheFork) ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  running_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  if (spareTheFork) ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  if (!running_) error_ = SDL_GetError();
}

SdlEvents::~SdlEvents() {
  if (running_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace engine
