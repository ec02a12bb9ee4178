// A saved game written straight into the driver's data folder: the board's
// file "saveData.dat" with the stars a test needs, and the keys that go with
// it, so that a continued game starts on that board.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DriverBot.h"

namespace e2e {

class SavedGameTest : public DriverTest {
 protected:
  // A saved game of level 1 at `score` with hero 1: the board's file and keys.
  std::vector<std::string> savedGame(const std::vector<std::string>& lines, int score) {
    std::ofstream file(dir_ + "/saveData.dat");
    for (size_t i = 0; i < lines.size(); ++i) file << (i ? "\n" : "") << lines[i];
    return {"set TWIsSave 1",
            "set TWScore " + std::to_string(score),
            "set TWContinueSelRole 1",
            "set TWIsSave_selectEnemyId 2",
            "set TWIsSave_enemylife 1000",
            "set TWIsSave_enemyLv 1",
            "set TWIsSave_Rolelife 100",
            "mode continue"};
  }

  std::string snapshotText() const {
    std::ifstream file(dir_ + "/saveData.dat");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Twenty stars: the one group, column 0 in colour 1 (its bursts take
  // 0.54 s), and ten single stars that never touch one of their colour,
  // before or after the group goes.
  static std::vector<std::string> lastGroupBoard() {
    std::vector<std::string> lines;
    for (int r = 0; r < 10; ++r) lines.push_back("1 0 " + std::to_string(r) + " 0 0 0 0 0");
    lines.push_back("2 1 0 0 0 0 0 0");
    lines.push_back("4 1 1 0 0 0 0 0");
    for (int c = 2; c <= 9; ++c)
      lines.push_back(std::to_string(c % 2 ? 2 : 3) + " " + std::to_string(c) + " 0 0 0 0 0 0");
    return lines;
  }
};

}  // namespace e2e
