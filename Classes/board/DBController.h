// DBController: the reader of the packaged database "tileWarden.db", which
// holds the hundred stars of the tutorial's fixed board in its table STARINFO
// (ID, STAR_TYPE, STAR_POSX, STAR_POSY, STAR_ROWINDEX, STAR_COLINDEX). The
// launch copies the database into the writable folder; it is read from there,
// opened read-only, with fixed SQL only. The game never writes it.
//
// Created on first use, lives for the run (releaseInstance() for tests and
// the driver). Main thread only.
#pragma once

#include <vector>

#include "board/SaveStarInfo.h"

class DBController {
 public:
  static DBController* getInstance();
  static void releaseInstance();

  DBController(const DBController&) = delete;
  DBController& operator=(const DBController&) = delete;

  // Appends every row of STARINFO to starList in the order the table gives
  // them: columns by position, 0 starID, 1 starType, 2 posX, 3 posY (read as
  // doubles, kept as floats), 4 rowIndex, 5 colIndex; the attachment flags
  // are 0. The list is never cleared, so a second call appends the rows again
  // after the first ones. A database that is missing, cannot be opened, has
  // no STARINFO table or one with fewer than six columns gives no rows (with a
  // log line); a failure part way keeps the rows read before it. Returns how
  // many rows were appended.
  int readStarFromDB();

  const std::vector<Table_Star>& getStarList() const { return starList; }

 private:
  DBController() = default;
  ~DBController() = default;

  std::vector<Table_Star> starList;
};
