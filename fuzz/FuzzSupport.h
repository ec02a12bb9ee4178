// Shared by the fuzz targets: the engine's log silenced (a fuzzer feeds
// millions of damaged inputs and every one is logged) and a private folder
// for targets that read files.
#pragma once

#include <stdlib.h>
#include <unistd.h>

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

// A folder of this process, made once; "" when it cannot be made.
inline const std::string& scratchFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/tw-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    return made ? std::string(made) + "/" : std::string();
  }();
  return folder;
}

}  // namespace fuzz
