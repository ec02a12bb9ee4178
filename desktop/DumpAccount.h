// DumpAccount: a dump told as a short line a person reads, for the demo that
// `make run` plays where there is no display: the time, the screen, and in a
// game the level, its goal, the score, the stars left, the selection and the
// stars removed since the previous dump (with the points they brought). A dump that does not parse
// is passed on as it is.
#pragma once

#include <string>

class DumpAccount {
 public:
  std::string line(const std::string& dumpJson);

 private:
  int stars_ = -1;  // on the board at the previous dump; -1 before a game
  int score_ = 0;
};
