// Starts a private X server for the window tests, so they need no desktop:
// a display number the server picks itself, and the server stopped when the
// tests end. Without Xvfb the tests skip.
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "WindowTestSupport.h"

namespace window_test {

Display& display() {
  static Display d;
  return d;
}

namespace {

std::string findXvfb() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

class XvfbEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // No sound card is needed or wanted for pictures.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    const std::string xvfb = findXvfb();
    if (xvfb.empty()) {
      display().reason = "Xvfb is not installed";
      return;
    }
    // The server picks a free display number itself and writes it to a
    // pipe (-displayfd), so that test programs started at the same moment
    // (several build folders at once) never share one.
    int fds[2];
    if (::pipe(fds) != 0) {
      display().reason = "no pipe for Xvfb";
      return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      // Quiet: the server's chatter is not the tests' output.
      const int quiet = ::open("/dev/null", O_WRONLY);
      if (quiet >= 0) {
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
      }
      const std::string fd = std::to_string(fds[1]);
      // -noreset: a server resets when its last client goes, and refuses the
      // next one for that moment; the tests start one program after another.
      ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0",
              "1024x768x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      display().reason = "cannot start Xvfb";
      return;
    }
    // Up to 10 s for the number, which the server writes once it listens.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    while (::poll(&ready, 1, 10000) > 0) {
      char c = 0;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
      display().reason = "Xvfb did not come up";
      return;
    }
    pid_ = pid;
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    display().ready = true;
    if (!display().ready && display().reason.empty()) display().reason = "no free X display number";
  }

  void TearDown() override {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
};

::testing::Environment* const kXvfb = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

}  // namespace

}  // namespace window_test
