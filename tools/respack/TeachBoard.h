// TeachBoard: the fixed board of the tutorial game and the database
// "tileWarden.db" it ships in (table STARINFO, one row per star).
#pragma once

#include <string>

namespace respack {

// Kind 1..5 of the star in column c (0 = left), row r (0 = bottom).
int teachBoardKind(int column, int row);

bool writeTeachBoardDb(const std::string& path);

}  // namespace respack
