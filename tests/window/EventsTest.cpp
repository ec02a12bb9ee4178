// SDL's events started where no session bus can be reached: SDL runs, and the
// address given to libdbus for that start is gone again, so that nothing the
// game starts later sees it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/sdl/SdlEvents.h"

namespace {

TEST(SdlEvents, WithoutASessionBusSdlStartsAndTheEnvironmentIsAsBefore) {
  const char* path = std::getenv("PATH");
  const std::string savedPath = path ? path : "";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedRuntime = runtime ? runtime : "";
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ::unsetenv("XDG_RUNTIME_DIR");
  ::setenv("PATH", "/nonexistent", 1);  // no dbus-launch on it
  {
    engine::SdlEvents events;
    EXPECT_TRUE(events.isRunning()) << events.error();
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    EXPECT_STREQ(std::getenv("PATH"), "/nonexistent");
  }
  ::setenv("PATH", savedPath.c_str(), 1);
  if (runtime) ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
}

}  // namespace
