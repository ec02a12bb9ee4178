// Starts a private X server for the window tests, so they need no desktop:
// the first free display number from :90 up, a wait for its socket, and the
// server stopped when the tests end. Without Xvfb the tests skip.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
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

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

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
    for (int n = 90; n < 190 && !display().ready; ++n) {
      const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      if (exists(socket) || exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      const std::string name = ":" + std::to_string(n);
      pid_t pid = ::fork();
      if (pid == 0) {
        // Quiet: the server's chatter is not the tests' output.
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
          ::dup2(quiet, 1);
          ::dup2(quiet, 2);
        }
        ::execl(xvfb.c_str(), "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      if (pid < 0) break;
      // Up to 10 s for the socket; a server that dies lost the number to
      // another one started at the same moment, so try the next.
      bool died = false;
      for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
          died = true;
          break;
        }
        if (exists(socket)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      if (died) continue;
      if (!exists(socket)) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        display().reason = "Xvfb did not come up";
        return;
      }
      pid_ = pid;
      ::setenv("DISPLAY", name.c_str(), 1);
      display().ready = true;
    }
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
