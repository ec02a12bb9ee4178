// SdlEvents: SDL's event subsystem, held while this lives. SDL starts its
// D-Bus connection with its first subsystem, and libdbus, finding no session
// bus address, looks for the user's bus socket and else forks dbus-launch to
// find or start a bus. Where neither can give one (no socket, no dbus-launch)
// SDL ends without D-Bus either way, after a fork of the whole process; the
// first SdlEvents then starts SDL with the session address "disabled:", which
// libdbus refuses at once without connecting or forking, and puts the
// environment back (no child of ours sees it). Made on the main thread while
// no other thread runs: the environment is the whole process's.
#pragma once

#include <string>

namespace engine {

class SdlEvents {
 public:
  SdlEvents();
  ~SdlEvents();
  SdlEvents(const SdlEvents&) = delete;
  SdlEvents& operator=(const SdlEvents&) = delete;

  // False, with SDL's reason in error(), when SDL's events did not start.
  bool isRunning() const { return running_; }
  const std::string& error() const { return error_; }

 private:
  bool running_ = false;
  std::string error_;
};

}  // namespace engine
