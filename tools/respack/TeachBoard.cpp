#include "tools/respack/TeachBoard.h"

#include <sqlite3.h>

#include <cstdio>

#include "tools/respack/Sheets.h"

namespace respack {

// The tutorial walks the player through the board in a fixed order, and the
// guide only lets touches through on the spot of each step, so the board is
// laid out around those spots (B blue 1, G green 2, P purple 3, R red 4,
// Y yellow 5; the top line is row 9, the left character column 0):
//
//   row 9   B P R R R R P B G P     step 1 (top band, rows 7-9): the red group
//   row 8   G B P B R R B G P B     of six in rows 8-9, columns 2-5, is the
//   row 7   P G B P B G G P B G     obvious first removal; the step's text
//   row 6   G Y Y B G P B G P B     panel lies over row 7, so the group keeps
//   row 5   Y B Y Y Y Y P B G P     above it, touches no other red and, being
//   row 4   B P G B Y Y G P B G     at the top, moves nothing when it goes.
//   row 3   P G B P G Y B G P B
//   row 2   G B P G B P P B G R     steps 3-4 (magic star on column 0, row 6;
//   row 1   B P G B P G B R P G     only yellow may be chosen): the green star
//   row 0   P G B G B B G P R B     there sits between the lone yellow below it
//                                   and a yellow snake of nine to its right;
// turned yellow it joins them into one group of eleven that runs from the
// left edge to the board's centre, where step 5's finger points (band rows
// 3-6). The brush of step 6 paints columns 0-6 blue, leaving columns 7-9 as
// they are, and step 8's bomb target is column 8, row 1 (purple), near the
// bottom right: none of the earlier removals touches columns 6-9, so no column
// empties and nothing shifts before the bomb lands there.
static const char* const kRows[10] = {
    "PGBGBBGPRB",  // row 0
    "BPGBPGBRPG",  // row 1
    "GBPGBPPBGR",  // row 2
    "PGBPGYBGPB",  // row 3
    "BPGBYYGPBG",  // row 4
    "YBYYYYPBGP",  // row 5
    "GYYBGPBGPB",  // row 6
    "PGBPBGGPBG",  // row 7
    "GBPBRRBGPB",  // row 8
    "BPRRRRPBGP",  // row 9
};

int teachBoardKind(int column, int row) {
  switch (kRows[row][column]) {
    case 'B':
      return 1;
    case 'G':
      return 2;
    case 'P':
      return 3;
    case 'R':
      return 4;
    case 'Y':
      return 5;
    default:
      return 1;
  }
}

static bool exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "respack: sqlite: %s\n", err ? err : "?");
    sqlite3_free(err);
    return false;
  }
  return true;
}

bool writeTeachBoardDb(const std::string& path) {
  const std::string tmp = path + ".tmp";
  std::remove(tmp.c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK) {
    std::fprintf(stderr, "respack: cannot create %s\n", tmp.c_str());
    sqlite3_close(db);
    return false;
  }
  bool ok =
      exec(db, "PRAGMA journal_mode=OFF;") &&
      exec(db,
           "CREATE TABLE STARINFO (ID INTEGER PRIMARY KEY AUTOINCREMENT, STAR_TYPE INTEGER, "
           "STAR_POSX FLOAT, STAR_POSY FLOAT, STAR_ROWINDEX INTEGER, STAR_COLINDEX INTEGER);") &&
      exec(db, "BEGIN;");
  sqlite3_stmt* st = nullptr;
  ok = ok &&
       sqlite3_prepare_v2(db,
                          "INSERT INTO STARINFO (STAR_TYPE, STAR_POSX, STAR_POSY, STAR_ROWINDEX, "
                          "STAR_COLINDEX) VALUES (?, ?, ?, ?, ?);",
                          -1, &st, nullptr) == SQLITE_OK;
  // The teaching fill takes the rows in order for the cells column by
  // column, bottom to top, so the rows are stored in that order.
  for (int c = 0; ok && c < 10; ++c) {
    for (int r = 0; ok && r < 10; ++r) {
      sqlite3_bind_int(st, 1, teachBoardKind(c, r));
      sqlite3_bind_double(st, 2, kBoardMargin + c * (kStarW + kCellGap));
      sqlite3_bind_double(st, 3, kBoardMargin + r * (kStarH + kCellGap));
      sqlite3_bind_int(st, 4, r);
      sqlite3_bind_int(st, 5, c);
      ok = sqlite3_step(st) == SQLITE_DONE;
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(st);
  ok = ok && exec(db, "COMMIT;");
  if (sqlite3_close(db) != SQLITE_OK) ok = false;
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    std::fprintf(stderr, "respack: writing %s failed\n", path.c_str());
    std::remove(tmp.c_str());
  }
  return ok;
}

}  // namespace respack
