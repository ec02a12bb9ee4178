// Shared by the fuzz targets: the engine's log silenced (a fuzzer feeds
// millions of damaged inputs and every one is logged) and a private folder
// for targets that read files.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace fuzz {

inline void quietLog() {
  static const bool once = [] {
    engine::setLogSink([](const std::string&) {});
    return true;
  }();
  (void)once;
}

inline const std::string& scratchFolder();

inline void removeScratch() {
  const std::string command = "rm -rf '" + scratchFolder() + "'";
  if (std::system(command.c_str()) != 0) return;
}

// A folder of this process, made once, in memory where the system has a
// folder for that (a sync there costs nothing); "" when it cannot be made.
inline const std::string& scratchFolder() {
  static const std::string folder = [] {
    for (const char* base : {"/dev/shm", "/tmp"}) {
      std::string pattern = std::string(base) + "/tw-fuzz-XXXXXX";
      if (const char* made = ::mkdtemp(&pattern[0])) return std::string(made) + "/";
    }
    return std::string();
  }();
  // Registered after the name, so it runs before the name goes at exit.
  static const bool removed = !folder.empty() && std::atexit(removeScratch) == 0;
  (void)removed;
  return folder;
}

}  // namespace fuzz
