// RankRows: the ten rows of the best-score board, built for display from the
// stored table and the player's name. Slot by slot, best first; every row
// carries the same name. An empty slot (all 0) shows score 0 with hero 1 at
// level 1. A value no run can have (a hero outside 1..8, a level or a score
// below 0: a damaged or hand-edited table) is shown as an empty slot would
// show it, with a log line; the store is left as it is.
#pragma once

#include <array>
#include <string>

#include "online/BestScores.h"

// One row as the board shows it.
struct S_GAMERANK {
  std::string name;   // the player's name
  std::string score;  // "%d" of the run's score
  int roleId = 1;     // hero 1..8
  int roleLv = 1;     // that hero's level, 1 or more
};

namespace RankRows {

constexpr int kHeroes = 8;

using Rows = std::array<S_GAMERANK, BestScores::kSlots>;

Rows compute(const BestScores::Table& table, const std::string& name);

}  // namespace RankRows
