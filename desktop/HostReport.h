// HostReport: what a test driving the window waits for, so that it waits for
// the game instead of sleeping. With TW_REPORT_SCREENS set in its environment
// the window host prints one line on standard output each time one of these
// changes, after the frame that changed it:
//
//   screen NAME            the screen on top (the dump's "screen") has come to
//                          rest: no scene change runs and nothing moves it
//   board takes touches    a game's board selects on a tap (the dump's "touch"),
//                          printed again each time it takes them after a pause
//   recorded LINE          a line written to the --record recording (an input
//                          the host has taken)
#pragma once

#include <string>

class HostReport {
 public:
  // Whether TW_REPORT_SCREENS asks for the lines.
  static bool wanted();

  // After each drawn frame.
  void afterFrame();
  // After the host has recorded `line`.
  void recorded(const std::string& line);

 private:
  std::string screen_;
  bool touches_ = false;
};
