/*
 * Loads board stars from an SQLite table into a list held by one shared object. A read opens the
 * file, prepares the query, checks its width, then copies row by row; each early exit logs,
 * releases what was opened and returns 0. The list is empty until readStarFromDB has run.
 */
#include "board/DBController.h"

#include <sqlite3.h>

#include <string>

#include "engine/Log.h"
#include "frame/GameHelpers.h"
#include "frame/PackFiles.h"

namespace {

DBController* instance = nullptr;

constexpr const char* kDatabaseName = PackFiles::kTeachDatabase;
constexpr const char* kSelectStars = "select * from STARINFO";
constexpr int kStarColumns = 6;

}  // namespace

DBController* DBController::getInstance() {
  if (!instance) instance = new DBController();
  return instance;
}

void DBController::releaseInstance() {
  // Pointers from getInstance and references from getStarList dangle after this; the next
  // getInstance starts with an empty list.
  delete instance;
  instance = nullptr;
}

int DBController::readStarFromDB() {
  const std::string path = getDataFileUtils(kDatabaseName);
  sqlite3* db = nullptr;
  // Read-only: a missing file must not be created empty in its place.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    engine::log("DBController: %s cannot be opened: %s", path.c_str(),
                db ? sqlite3_errmsg(db) : "out of memory");
    // SQLite usually hands back a handle even when opening fails, so it must be closed; closing
    // null does nothing.
    sqlite3_close(db);
    return 0;
  }
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, kSelectStars, -1, &select, nullptr) != SQLITE_OK) {
    engine::log("DBController: no star table in %s: %s", path.c_str(), sqlite3_errmsg(db));
    sqlite3_close(db);
    return 0;
  }
  // Columns are taken by position; reading past the last one is undefined.
  if (sqlite3_column_count(select) < kStarColumns) {
    engine::log("DBController: STARINFO in %s has %d columns, %d needed", path.c_str(),
                sqlite3_column_count(select), kStarColumns);
    sqlite3_finalize(select);
    sqlite3_close(db);
    return 0;
  }
  int rows = 0;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(select)) == SQLITE_ROW) {
    Table_Star star;
    // SQLite turns NULL or non-numeric text into 0 here, not into an error.
    star.starID = sqlite3_column_int(select, 0);
    star.starType = sqlite3_column_int(select, 1);
    star.posX = static_cast<float>(sqlite3_column_double(select, 2));
    star.posY = static_cast<float>(sqlite3_column_double(select, 3));
    star.rowIndex = sqlite3_column_int(select, 4);
    star.colIndex = sqlite3_column_int(select, 5);
    starList.push_back(star);
    ++rows;
  }
  // The loop also ends on an error; only SQLITE_DONE means the whole table was read.
  if (step != SQLITE_DONE) {
    engine::log("DBController: reading %s stopped after %d rows: %s", path.c_str(), rows,
                sqlite3_errmsg(db));
  }
  // The statement goes first: sqlite3_close refuses with SQLITE_BUSY while one is open.
  sqlite3_finalize(select);
  sqlite3_close(db);
  return rows;
}
