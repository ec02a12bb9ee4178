// ScopedTimeZone: the process's local time zone set to a POSIX TZ rule for one
// scope (no zone database needed), and put back afterwards.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* rule) {
    const char* old = std::getenv("TZ");
    hadOld_ = old != nullptr;
    if (old) old_ = old;
    ::setenv("TZ", rule, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (hadOld_)
      ::setenv("TZ", old_.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  // Central Europe: the clocks go forward on the last Sunday of March (the
  // 29th in 2026) and back on the last Sunday of October (the 25th).
  static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
  // US Eastern: forward on the second Sunday of March (the 8th in 2026).
  static constexpr const char* kUsEastern = "EST5EDT,M3.2.0,M11.1.0";

 private:
  std::string old_;
  bool hadOld_ = false;
};
