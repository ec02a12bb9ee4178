// The tutorial's fixed board: DBController reading STARINFO from the copy of
// "tileWarden.db" in the writable folder, read-only, and the teaching fill
// that lays its kinds out column by column. Databases are built here with the
// rows each case needs; the packaged one must give the board the tutorial's
// steps are drawn around.
#include <sqlite3.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "PropsFixture.h"
#include "frame/GameHelpers.h"
#include "frame/PackFiles.h"

namespace {

class TeachingBoard : public PropsFixture {
 protected:
  static std::string dbPath() { return getDataFileUtils(PackFiles::kTeachDatabase); }

  // A database with the game's STARINFO table (or only createSql) and the
  // given kinds as rows, cells column by column from the bottom up.
  static void makeDatabase(
      const std::vector<int>& kinds,
      const char* createSql =
          "CREATE TABLE STARINFO (ID INTEGER PRIMARY KEY AUTOINCREMENT, STAR_TYPE "
          "INTEGER, STAR_POSX FLOAT, STAR_POSY FLOAT, STAR_ROWINDEX INTEGER, "
          "STAR_COLINDEX INTEGER)") {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, createSql, nullptr, nullptr, nullptr), SQLITE_OK);
    for (size_t i = 0; i < kinds.size(); ++i) {
      const int c = static_cast<int>(i) / 10;
      const int r = static_cast<int>(i) % 10;
      char sql[200];
      std::snprintf(
          sql, sizeof sql,
          "INSERT INTO STARINFO (STAR_TYPE, STAR_POSX, STAR_POSY, STAR_ROWINDEX, STAR_COLINDEX) "
          "VALUES (%d, %.1f, %.1f, %d, %d)",
          kinds[i], 45.0 + c * 58.5, 45.0 + r * 56.0, r, c);
      ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
  }

  static std::vector<int> patternKinds(int n) {
    std::vector<int> kinds;
    for (int i = 0; i < n; ++i) kinds.push_back(1 + (i * 3 + i / 10) % 5);
    return kinds;
  }

  // The kinds of the board in fill order, column by column from the bottom.
  static std::vector<int> boardKinds(const TWChessLayer* board) {
    std::vector<int> kinds;
    const BoardGrid grid = board->toGrid();
    for (int c = 0; c < 10; ++c) {
      for (int r = 0; r < 10; ++r) kinds.push_back(grid.kind[c][r]);
    }
    return kinds;
  }
};

TEST_F(TeachingBoard, TheDatabaseRowsComeInTableOrderWithEveryColumn) {
  makeDatabase(patternKinds(100));
  DBController* db = DBController::getInstance();
  EXPECT_EQ(db->readStarFromDB(), 100);
  const std::vector<Table_Star>& rows = db->getStarList();
  ASSERT_EQ(rows.size(), 100u);
  const Table_Star& row = rows[23];  // column 2, row 3
  EXPECT_EQ(row.starID, 24);
  EXPECT_EQ(row.starType, patternKinds(100)[23]);
  EXPECT_FLOAT_EQ(row.posX, 162.0f);
  EXPECT_FLOAT_EQ(row.posY, 213.0f);
  EXPECT_EQ(row.colIndex, 2);
  EXPECT_EQ(row.rowIndex, 3);
  EXPECT_EQ(row.isAddCoin + row.isAddHeart + row.isAddHammer, 0);

  // Never cleared: a second read appends the same rows again.
  EXPECT_EQ(db->readStarFromDB(), 100);
  ASSERT_EQ(db->getStarList().size(), 200u);
  EXPECT_EQ(db->getStarList()[123], rows[23]);
}

TEST_F(TeachingBoard, AHundredRowsGiveTheirKindsCellByCellWithoutSound) {
  makeDatabase(patternKinds(100));
  TWChessLayer* board = makeScene(BoardGrid());
  ASSERT_NE(board, nullptr);
  audio()->clear();
  board->addTeachChessForBoard();
  EXPECT_EQ(boardKinds(board), patternKinds(100));
  EXPECT_TRUE(audio()->eventsOfKind("effect").empty());
  EXPECT_EQ(logLinesWith("random"), 0);
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) {
      const TWBaseChess* s = board->getBoardCell(c, r);
      EXPECT_FALSE(s->getIsAddCoin() || s->getIsAddHeart() || s->getIsAddHammer());
    }
  }
}

TEST_F(TeachingBoard, AShortTableFillsTheRestAtRandomAndSaysSo) {
  makeDatabase(patternKinds(10));
  TWChessLayer* board = makeScene(BoardGrid());
  ASSERT_NE(board, nullptr);
  board->addTeachChessForBoard();
  const std::vector<int> kinds = boardKinds(board);
  EXPECT_EQ(std::vector<int>(kinds.begin(), kinds.begin() + 10), patternKinds(10));
  for (int kind : kinds) {
    EXPECT_GE(kind, 1);
    EXPECT_LE(kind, 5);
  }
  EXPECT_EQ(board->getStarCount(), 100);
  EXPECT_EQ(logLinesWith("10 rows for 100 cells; the other 90 are random"), 1);
}

TEST_F(TeachingBoard, MissingDatabaseOrTableGivesNoRowsAndAFullRandomBoard) {
  struct Case {
    const char* name;
    bool create;
    const char* createSql;
  };
  const Case cases[] = {
      {"missing file", false, nullptr},
      {"no STARINFO table", true, "CREATE TABLE OTHER (ID INTEGER)"},
      {"too few columns", true,
       "CREATE TABLE STARINFO (ID INTEGER PRIMARY KEY, STAR_TYPE INTEGER)"},
  };
  for (const Case& c : cases) {
    restart();
    if (c.create) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, c.createSql, nullptr, nullptr, nullptr), SQLITE_OK);
      if (std::string(c.name) == "too few columns") {
        ASSERT_EQ(sqlite3_exec(db, "INSERT INTO STARINFO (STAR_TYPE) VALUES (3)", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
      }
      sqlite3_close(db);
    }
    EXPECT_EQ(DBController::getInstance()->readStarFromDB(), 0) << c.name;
    EXPECT_TRUE(DBController::getInstance()->getStarList().empty()) << c.name;
    EXPECT_GE(logLinesWith("DBController"), 1) << c.name;

    TWChessLayer* board = makeScene(BoardGrid());
    ASSERT_NE(board, nullptr);
    board->addTeachChessForBoard();
    EXPECT_EQ(board->getStarCount(), 100) << c.name;
  }
  // The read-only open never leaves an empty database behind.
  struct stat st;
  restart();
  DBController::getInstance()->readStarFromDB();
  EXPECT_NE(stat(dbPath().c_str(), &st), 0);
}

TEST_F(TeachingBoard, RowsWithoutAColourGetARandomOne) {
  std::vector<int> kinds = patternKinds(100);
  kinds[0] = 0;
  kinds[57] = 9;
  makeDatabase(kinds);
  TWChessLayer* board = makeScene(BoardGrid());
  ASSERT_NE(board, nullptr);
  board->addTeachChessForBoard();
  const std::vector<int> placed = boardKinds(board);
  for (size_t i = 0; i < placed.size(); ++i) {
    if (i == 0 || i == 57) {
      EXPECT_GE(placed[i], 1);
      EXPECT_LE(placed[i], 5);
    } else {
      EXPECT_EQ(placed[i], kinds[i]) << i;
    }
  }
  EXPECT_EQ(logLinesWith("2 rows of the teaching board"), 1);
}

TEST_F(TeachingBoard, ThePackagedDatabaseHoldsTheTutorialsBoard) {
  ASSERT_TRUE(copyData(PackFiles::kTeachDatabase));
  TWChessLayer* board = makeScene(BoardGrid());
  ASSERT_NE(board, nullptr);
  board->addTeachChessForBoard();
  // B 1, G 2, P 3, R 4, Y 5; the top line is row 9. The red six of step 1 in
  // the top two rows, the green star at column 0, row 6 that the magic star
  // turns yellow in steps 3 and 4, the purple at column 8, row 1 of step 8's
  // bomb.
  EXPECT_EQ(
      board->toGrid().toText(),
      BoardGrid::fromRows({"1344443123", "2131441231", "3213122312", "2551231231", "5155553123",
                           "1321552312", "3213251231", "2132133124", "1321321432", "3212112341"})
          .toText());
  EXPECT_EQ(DBController::getInstance()->getStarList().size(), 100u);
}

}  // namespace
