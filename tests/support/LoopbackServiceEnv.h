// The environment of a test whose driver process talks to a loopback service
// in UTC: no proxy between it and 127.0.0.1, and no service settings taken
// from the caller's environment or settings folder. Restored when the test ends.
#pragma once

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "tests/engine/PlatformTestSupport.h"
#include "tests/support/ScopedTimeZone.h"

// A settings file as the player keeps it: readable by its owner alone (the
// game refuses one that other users can read).
inline void writeServiceSettings(const std::string& path, const std::string& json) {
  std::ofstream(path) << json;
  ::chmod(path.c_str(), 0600);
}

struct LoopbackServiceEnv {
  ScopedTimeZone zone{"UTC0"};
  platform_test::ScopedEnv noProxy{"no_proxy", "127.0.0.1"};
  platform_test::ScopedEnv noProxyUpper{"NO_PROXY", "127.0.0.1"};
  platform_test::ScopedEnv address{"TW_SERVICE_ADDRESS", nullptr};
  platform_test::ScopedEnv appId{"TW_SERVICE_APP_ID", nullptr};
  platform_test::ScopedEnv key{"TW_SERVICE_KEY", nullptr};
  platform_test::ScopedEnv config{"XDG_CONFIG_HOME", "/nonexistent/tilewarden-tests"};
};
