/*
 * Formats each message into a complete string, then hands it to the sink or stderr under one
 * mutex. The missing-resource counter is atomic and needs no lock.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// A static inside a function is built on first use, so logging also works during the start-up of
// other static objects.
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}

std::function<void(const std::string&)>& logSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

std::atomic<int> g_missing{0};

void emit(const std::string& line) {
  std::lock_guard<std::mutex> lock(logMutex());
  if (logSink()) {
    logSink()(line);
  } else {
    // One fprintf per line so lines from two threads never interleave.
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace

void log(const char* fmt, ...) {
  if (!fmt) return;
  char small[512];
  va_list args;
  va_start(args, fmt);
  va_list again;
  // The first vsnprintf uses up args; a second pass needs its own copy.
  va_copy(again, args);
  int n = std::vsnprintf(small, sizeof small, fmt, args);
  va_end(args);
  std::string line;
  if (n < 0) {
    line = fmt;  // a broken format still says where it came from
  } else if (static_cast<size_t>(n) < sizeof small) {
    line.assign(small, static_cast<size_t>(n));
  } else {
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, again);
    line.assign(big.data(), static_cast<size_t>(n));
  }
  va_end(again);
  emit(line);
}

void setLogSink(std::function<void(const std::string&)> sink) {
  // Waits for a line being delivered, so the old sink is not called again after this returns.
  std::lock_guard<std::mutex> lock(logMutex());
  logSink() = std::move(sink);
}

void logMissingResource(const char* what, const std::string& name) {
  ++g_missing;
  log("missing resource: %s %s", what ? what : "?", name.c_str());
}

int missingResourceCount() { return g_missing.load(); }

void resetMissingResourceCount() { g_missing = 0; }

}  // namespace engine
