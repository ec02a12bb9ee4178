// SaveStarInfo: the stars of an interrupted game as records, read back for a
// continued game. Table_Star is also the row type of the teaching board's
// database.
#pragma once

#include <cstdint>
#include <vector>

struct Table_Star {
  int32_t starID = 0;    // database row id; 0 in snapshots
  int32_t starType = 0;  // star kind 1..5
  float posX = 0.0f;     // home point of the star
  float posY = 0.0f;
  int32_t rowIndex = 0;  // 0..9 from the bottom
  int32_t colIndex = 0;  // 0..9 from the left
  int32_t isAddCoin = 0;
  int32_t isAddHeart = 0;
  int32_t isAddHammer = 0;
};

// Appends the saved stars to out. When no snapshot can be read it appends a
// random full board instead (column by column, each from the bottom up, kinds
// trunc(u*5 + 1) with u = lrand48() / 2^31, no attachments), so a continued
// game always has a board.
void readSaveStarInfo(std::vector<Table_Star>& out);
