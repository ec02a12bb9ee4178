// The snapshot of an interrupted game: the exact bytes of "saveData.dat", a
// round trip through the text, every kind of damage a reader may meet, the
// settling of a board with holes, the keys written beside the file and the
// order that keeps file and keys a pair, the atomic replace when the disk is
// full, and a board left and continued through the board layer.
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PropsFixture.h"
#include "board/BoardRules.h"
#include "board/SaveStarInfo.h"
#include "board/TWBaseChess.h"
#include "engine/KeyValueStore.h"
#include "frame/GameHelpers.h"
#include "frame/Md5.h"
#include "frame/UserDataStore.h"

// Records print as their snapshot line in failure messages.
void PrintTo(const Table_Star& s, std::ostream* os) { *os << "[" << formatSnapshot({s}) << "]"; }

namespace {

// Arguments go kind, column, row, the same order as a snapshot line. The position is free here, so
// a record can sit away from its cell's centre.
Table_Star star(int kind, int column, int row, float x, float y, int coin = 0, int heart = 0,
                int hammer = 0) {
  Table_Star s;
  s.starType = kind;
  s.colIndex = column;
  s.rowIndex = row;
  s.posX = x;
  s.posY = y;
  s.isAddCoin = coin;
  s.isAddHeart = heart;
  s.isAddHammer = hammer;
  return s;
}

// A star on its cell of the board picture.
Table_Star onCell(int kind, int column, int row, int coin = 0, int heart = 0, int hammer = 0) {
  // The position follows from the cell: column 0 lies at x 45 and column 2 at x 161, row 0 at y 45
  // and row 1 at y 101. The exact snapshot texts expected below depend on these centres.
  return star(kind, column, row, BoardRules::cellCentreX(column, BoardGeometry::kStarWidth),
              BoardRules::cellCentreY(row, BoardGeometry::kStarHeight), coin, heart, hammer);
}

// Cells are listed as (column,row) in the order of the records, so a comparison with this text
// checks the order as well as which stars are there.
std::string cellsOf(const std::vector<Table_Star>& stars) {
  std::string text;
  for (const Table_Star& s : stars) {
    text += "(" + std::to_string(s.colIndex) + "," + std::to_string(s.rowIndex) + ")";
  }
  return text;
}

// Binary mode keeps the bytes as they are on disk, which the digest and the exact comparisons
// need. A file that cannot be opened reads as "", the same as an empty one.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file without touching any key. A board put down this way therefore keeps
// whatever digest the store held before, which several tests below rely on.
void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Names come without their folder and in no particular order; a folder that cannot be opened gives
// an empty list.
std::vector<std::string> folderEntries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  return names;
}

// Only the score varies between two calls. The fixed values all differ from one another, so a
// number stored under another one's key shows up in expectKeys.
SaveGameNumbers numbers(int score) {
  SaveGameNumbers n;
  n.score = score;
  n.enemyLife = 812;
  n.enemyId = 6;
  n.roleLife = 73;
  n.enemyLevel = 4;
  n.selectedRole = 3;
  n.magicStarCount = 7;
  n.bombCount = 2;
  n.brushCount = 0;
  return n;
}

class Snapshot : public PropsFixture {
 protected:
  std::string snapshotPath() const { return getDataFileUtils(kSnapshotFileName); }

  // TWIsSave is expected to be 1 whatever n holds, so this check fits only after a save has
  // succeeded. The flag passed to readUserData differs by key: the enemy's id and level are read
  // with false, the others with true.
  static void expectKeys(const SaveGameNumbers& n) {
    EXPECT_EQ(readUserData("TWIsSave", true), 1);
    EXPECT_EQ(readUserData("TWScore", true), n.score);
    EXPECT_EQ(readUserData("TWIsSave_enemylife", true), n.enemyLife);
    EXPECT_EQ(readUserData("TWIsSave_selectEnemyId", false), n.enemyId);
    EXPECT_EQ(readUserData("TWIsSave_Rolelife", true), n.roleLife);
    EXPECT_EQ(readUserData("TWIsSave_enemyLv", false), n.enemyLevel);
    EXPECT_EQ(readUserData("TWContinueSelRole", true), n.selectedRole);
    EXPECT_EQ(readUserData("TWProp1Num_Save", true), n.magicStarCount);
    EXPECT_EQ(readUserData("TWProp2Num_Save", true), n.bombCount);
    EXPECT_EQ(readUserData("TWProp3Num_Save", true), n.brushCount);
  }
};

// ---- The text ---------------------------------------------------------------------

TEST_F(Snapshot, LinesHoldEightNumbersColumnBeforeRowAndNoLineFeedAfterTheLast) {
  // The last two records have positions off their cells to pin how floats are written: six
  // significant digits and no padding. 161 stays "161", while 1234567 becomes "1.23457e+06" and
  // would not read back exactly; the cell centres are short enough to survive the round trip.
  const std::vector<Table_Star> stars = {
      onCell(3, 2, 0, 0, 1, 0),
      star(1, 2, 1, 101.5f, 0.25f, 1, 0, 1),
      star(5, 9, 9, 1234567.0f, 45.0f),
  };
  EXPECT_EQ(formatSnapshot(stars),
            "3 2 0 161 45 0 1 0\n"
            "1 2 1 101.5 0.25 1 0 1\n"
            "5 9 9 1.23457e+06 45 0 0 0");
  EXPECT_EQ(formatSnapshot({}), "");
}

TEST_F(Snapshot, AFullBoardReadsBackRecordForRecord) {
  std::vector<Table_Star> stars;
  // The formula keeps kinds within 1 to 5 and mixes the attachments. Column 4, row 3 gives 31 % 5
  // + 1 = 2 with both a coin and a heart; column 4, row 5 gives kind 4 with a heart and a hammer.
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r)
      stars.push_back(onCell(1 + (c * 7 + r) % 5, c, r, r == 3, c == 4, c + r == 9));
  }
  std::vector<Table_Star> back;
  EXPECT_TRUE(parseSnapshot(formatSnapshot(stars), back));
  EXPECT_EQ(back, stars);
  EXPECT_TRUE(log_.empty());
}

TEST_F(Snapshot, DamagedLinesAreDroppedAndTheRestStillRead) {
  // The two sound lines lie on different cells, (0,0) and (0,1), so the cells that remain tell
  // which line of a case was dropped.
  const std::string good1 = "3 0 0 45 45 0 1 0";
  const std::string good2 = "2 0 1 45 101 1 0 0";
  struct Case {
    const char* name;
    std::string text;
    std::string cells;  // of the records kept
    bool clean;
  };
  // Each unclean case holds exactly one bad line, which is why one "dropped" message is expected
  // for it. Blank lines, CR LF and a final line feed are not damage. A clash over a cell is: the
  // later record goes, even though its line is well formed.
  const Case cases[] = {
      {"sound", good1 + "\n" + good2, "(0,0)(0,1)", true},
      {"line feed after the last line", good1 + "\n" + good2 + "\n", "(0,0)(0,1)", true},
      {"CR LF and runs of blanks", "3  0\t0 45 45 0 1 0\r\n" + good2 + "\r\n", "(0,0)(0,1)", true},
      {"blank line between", good1 + "\n\n" + good2, "(0,0)(0,1)", true},
      {"truncated last line", good1 + "\n2 0 1 45 101 1", "(0,0)", false},
      {"last number cut off", good1 + "\n2 0 1 45 101 1 0 ", "(0,0)", false},
      {"ninth field", good1 + " 7\n" + good2, "(0,1)", false},
      {"letters for the kind", "x 0 0 45 45 0 0 0\n" + good2, "(0,1)", false},
      {"trailing letters", "3 0 0 45 45 0 0 0z\n" + good2, "(0,1)", false},
      {"float for the column", "3 0.5 0 45 45 0 0 0\n" + good2, "(0,1)", false},
      {"not a float", "3 0 0 4x5 45 0 0 0\n" + good2, "(0,1)", false},
      {"infinite position", "3 0 0 inf 45 0 0 0\n" + good2, "(0,1)", false},
      {"not a number position", "3 0 0 nan 45 0 0 0\n" + good2, "(0,1)", false},
      {"decimals and exponents", "3 0 0 45.5 4.5e1 0 1 0\n" + good2, "(0,0)(0,1)", true},
      {"plus sign on a position", "3 0 0 +45 45 0 0 0\n" + good2, "(0,1)", false},
      {"hexadecimal position", "3 0 0 0x2d 45 0 0 0\n" + good2, "(0,1)", false},
      {"position past a float", "3 0 0 1e999 45 0 0 0\n" + good2, "(0,1)", false},
      {"kind 0", "0 0 0 45 45 0 0 0\n" + good2, "(0,1)", false},
      {"kind 6", "6 0 0 45 45 0 0 0\n" + good2, "(0,1)", false},
      {"column 10", good1 + "\n2 10 1 45 101 0 0 0", "(0,0)", false},
      {"column -1", good1 + "\n2 -1 1 45 101 0 0 0", "(0,0)", false},
      {"row 10", good1 + "\n2 0 10 45 101 0 0 0", "(0,0)", false},
      {"flag 2", good1 + "\n2 0 1 45 101 0 2 0", "(0,0)", false},
      {"two stars for one cell: the first stays", good1 + "\n5 0 0 45 45 1 1 1\n" + good2,
       "(0,0)(0,1)", false},
      {"integer too large", "3 0 0 45 45 0 0 99999999999\n" + good2, "(0,1)", false},
      {"binary junk", std::string("\x01\x02\xff\n", 4) + good2, "(0,1)", false},
      {"empty", "", "", true},
  };
  for (const Case& c : cases) {
    // Messages are counted per case, so those of the case before must go first.
    log_.clear();
    std::vector<Table_Star> out;
    // The result tells whether anything was dropped, not whether a star was found: an empty text
    // returns true with no records.
    EXPECT_EQ(parseSnapshot(c.text, out), c.clean) << c.name;
    EXPECT_EQ(cellsOf(out), c.cells) << c.name;
    EXPECT_EQ(logLinesWith("dropped"), c.clean ? 0 : 1) << c.name;
  }
  // The first of two records for a cell is the one kept.
  std::vector<Table_Star> out;
  parseSnapshot(good1 + "\n5 0 0 45 45 1 1 1", out);
  // An ASSERT, because out[0] on the next line needs a record to exist.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], onCell(3, 0, 0, 0, 1, 0));
}

TEST_F(Snapshot, AFloodOfDamageIsLoggedInShort) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "garbage line\n";
  std::vector<Table_Star> out;
  EXPECT_FALSE(parseSnapshot(text, out));
  EXPECT_TRUE(out.empty());
  // The limit covers the lines reported one by one plus the line that gives the total, so a wholly
  // damaged file cannot flood the log.
  EXPECT_LE(log_.size(), 11u);
  EXPECT_EQ(logLinesWith("500 damaged lines"), 1);
}

TEST_F(Snapshot, SettlingClosesTheHolesADroppedLineLeaves) {
  // Column 0 lost row 1, column 1 lost everything, column 2 is whole.
  std::vector<Table_Star> stars = {onCell(1, 0, 0), onCell(2, 0, 2, 1), onCell(3, 2, 0),
                                   onCell(4, 2, 1)};
  // The result counts the stars that moved, not the holes. Here (0,2) falls to (0,1), and column 2
  // closes up over the empty column 1, taking its two stars to (1,0) and (1,1); the star at (0,0)
  // stays, which makes 3.
  EXPECT_EQ(settleSnapshot(stars), 3);
  EXPECT_EQ(cellsOf(stars), "(0,0)(0,1)(1,0)(1,1)");
  EXPECT_EQ(stars[1].starType, 2);
  EXPECT_EQ(stars[1].isAddCoin, 1) << "a star keeps its attachments when it moves";
  EXPECT_EQ(stars[3].starType, 4);

  std::vector<Table_Star> whole = {onCell(1, 0, 0), onCell(2, 0, 1), onCell(3, 1, 0)};
  const std::vector<Table_Star> before = whole;
  // A board without holes must come through unchanged, positions included, since whole records are
  // compared.
  EXPECT_EQ(settleSnapshot(whole), 0);
  EXPECT_EQ(whole, before);
}

// ---- Writing ----------------------------------------------------------------------

TEST_F(Snapshot, WritingStoresTheFileAndEveryKey) {
  const std::vector<Table_Star> stars = {onCell(3, 0, 0, 0, 1, 0), onCell(1, 0, 1),
                                         onCell(2, 1, 0, 1, 0, 1)};
  // The count is taken before the save and compared as a difference, because the store may already
  // have seen commits.
  const long commits = engine::KeyValueStore::getInstance()->commitCount();
  ASSERT_TRUE(writeSaveStarInfo(stars, numbers(4321)));
  EXPECT_EQ(engine::KeyValueStore::getInstance()->commitCount() - commits, 1)
      << "the keys of a save are one commit";
  EXPECT_EQ(readFile(snapshotPath()), "3 0 0 45 45 0 1 0\n1 0 1 45 101 0 0 0\n2 1 0 103 45 1 0 1");
  expectKeys(numbers(4321));
  // The board is tied to its keys by its digest.
  EXPECT_EQ(readUserData_String(kSnapshotDigestKey, false), Md5::hex(readFile(snapshotPath())));

  std::vector<Table_Star> back;
  readSaveStarInfo(back);
  EXPECT_EQ(back, stars);
}

TEST_F(Snapshot, AnEmptyBoardWritesOnlyTheScore) {
  ASSERT_TRUE(writeSaveStarInfo({onCell(2, 0, 0)}, numbers(100)));
  const std::string before = readFile(snapshotPath());
  // False here means that no board was written, not that nothing changed: the score still moves
  // from 100 to 999. The file must stay as it was, because the other keys still describe it.
  EXPECT_FALSE(writeSaveStarInfo({}, numbers(999)));
  EXPECT_EQ(readFile(snapshotPath()), before);
  // The other keys, TWIsSave included, as the first snapshot left them.
  expectKeys(numbers(999));
}

TEST_F(Snapshot, ASecondSnapshotReplacesTheFirst) {
  ASSERT_TRUE(writeSaveStarInfo({onCell(2, 0, 0), onCell(2, 0, 1), onCell(4, 1, 0)}, numbers(10)));
  SaveGameNumbers second = numbers(20);
  // A second number changes besides the score, so the check covers more than TWScore. The new
  // board is also shorter than the first, so any tail left from the old file would show in the
  // comparison.
  second.bombCount = 5;
  ASSERT_TRUE(writeSaveStarInfo({onCell(5, 0, 0)}, second));
  EXPECT_EQ(readFile(snapshotPath()), "5 0 0 45 45 0 0 0");
  expectKeys(second);
}

TEST_F(Snapshot, AFullDiskLeavesThePreviousSnapshotAndItsKeys) {
  std::vector<Table_Star> first;
  for (int c = 0; c < 10; ++c) first.push_back(onCell(1 + c % 5, c, 0));
  // This save has to come before the limit is lowered: its ten lines of at least 17 characters
  // already exceed 64 bytes.
  ASSERT_TRUE(writeSaveStarInfo(first, numbers(500)));
  const std::string before = readFile(snapshotPath());

  std::vector<Table_Star> second;
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) second.push_back(onCell(5, c, r));
  }
  // No file may grow past 64 bytes: the temporary file of the new snapshot
  // (some 1800 bytes) fails part way, as on a full disk. Root ignores folder
  // permissions; it does not ignore this.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // fail with an error instead, which the save then has to handle.
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = saved;
  // Only the soft limit drops. The hard limit stays as it was, because a process without
  // privileges could not raise it again afterwards.
  tight.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const bool written = writeSaveStarInfo(second, numbers(900));
  // The limit and the signal handler apply to the whole process, so both are put back before any
  // expectation runs. Nothing between lowering and restoring may return early, hence the result is
  // kept in a variable.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);

  EXPECT_FALSE(written);
  EXPECT_EQ(readFile(snapshotPath()), before);
  // The keys must not run ahead of the file: a failed write leaves the score at 500, unlike the
  // empty board above, where the score alone is stored.
  expectKeys(numbers(500));
  for (const std::string& name : folderEntries(dir_)) {
    // The trailing dot in the pattern matches names that extend the snapshot's own, but not
    // "saveData.dat" itself, which has to be there.
    EXPECT_EQ(name.find("saveData.dat."), std::string::npos) << "temporary file left: " << name;
  }
  EXPECT_EQ(logLinesWith("previous saved game is kept"), 1);

  std::vector<Table_Star> back;
  readSaveStarInfo(back);
  EXPECT_EQ(back, first);
}

TEST_F(Snapshot, AStartFinishesOrDropsASaveCutShortAndClearsStrayFiles) {
  const std::vector<Table_Star> first = {onCell(1, 0, 0), onCell(2, 1, 0)};
  const std::vector<Table_Star> second = {onCell(3, 0, 0)};
  struct Case {
    const char* what;
    bool keysCommitted;  // the new save's keys reached the store before the cut
    bool secondStands;
  };
  // The stored digest decides the outcome. If it matches the board waiting beside the file, the
  // save was committed and the rename is completed; if it still belongs to the first board, the
  // waiting one is discarded.
  const Case cases[] = {{"cut before its keys", false, false},
                        {"cut between its keys and the rename", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    ASSERT_TRUE(writeSaveStarInfo(first, numbers(100)));
    // The new board lies beside the file, as the cut left it.
    writeFile(snapshotPath() + kSnapshotNextSuffix, formatSnapshot(second));
    if (c.keysCommitted) {
      // Score and digest go into one transaction, as in a real save, so whichever board the digest
      // selects also has its own score.
      UserDataTransaction tx;
      saveUserData("TWScore", 200, true);
      saveUserData_String(kSnapshotDigestKey, Md5::hex(formatSnapshot(second)).c_str(), false);
      ASSERT_TRUE(tx.commit());
    }
    // A leftover under another suffix matches no digest, and has to disappear in both cases.
    writeFile(snapshotPath() + ".Ab12Cd", "half a board");
    recoverSaveStarInfo();
    EXPECT_EQ(readFile(snapshotPath()), formatSnapshot(c.secondStands ? second : first));
    for (const std::string& name : folderEntries(dir_)) {
      EXPECT_EQ(name.find("saveData.dat."), std::string::npos) << "left: " << name;
    }
    std::vector<Table_Star> back;
    readSaveStarInfo(back);
    EXPECT_EQ(back, c.secondStands ? second : first);
    // Board and score must come from the same save: 200 goes with the second board and 100 with
    // the first.
    EXPECT_EQ(readUserData("TWScore", true), c.secondStands ? 200 : 100);
  }
}

TEST_F(Snapshot, ABoardThatIsNotTheOneSavedWithTheNumbersIsNotContinued) {
  ASSERT_TRUE(writeSaveStarInfo({onCell(1, 0, 0), onCell(2, 1, 0)}, numbers(100)));
  // The line is sound and would parse, but the digest key still belongs to the two-star board, so
  // the file has to be refused for its digest rather than for damage.
  writeFile(snapshotPath(), "5 0 0 45 45 0 0 0");
  engine::seedRandom(5);
  std::vector<Table_Star> expected;
  appendRandomBoard(expected);
  // Seeding again with the same number replays the same draws, so the board that readSaveStarInfo
  // falls back to can be compared star by star. Any other draw in between would shift the
  // sequence.
  engine::seedRandom(5);
  std::vector<Table_Star> back;
  readSaveStarInfo(back);
  EXPECT_EQ(back, expected);
  EXPECT_EQ(logLinesWith("not the board saved with"), 1);
}

// ---- Reading -------------------------------------------------------------------------

TEST_F(Snapshot, NoSoundFileMeansARandomFullBoard) {
  struct Case {
    const char* name;
    bool createFile;
    std::string text;
  };
  const Case cases[] = {{"missing", false, ""},
                        {"empty", true, ""},
                        {"nothing sound in it", true, "9 0 0 45 45 0 0 0\nbroken"}};
  for (const Case& c : cases) {
    // Each case begins afresh, because exactly one "random board" message is expected per case.
    restart();
    if (c.createFile) writeFile(snapshotPath(), c.text);
    engine::seedRandom(5);
    std::vector<Table_Star> expected;
    appendRandomBoard(expected);
    ASSERT_EQ(expected.size(), 100u);

    engine::seedRandom(5);
    std::vector<Table_Star> back;
    readSaveStarInfo(back);
    EXPECT_EQ(back, expected) << c.name;
    for (const Table_Star& s : back) {
      EXPECT_GE(s.starType, 1);
      EXPECT_LE(s.starType, 5);
      // The random board carries no attachments.
      EXPECT_EQ(s.isAddCoin + s.isAddHeart + s.isAddHammer, 0);
    }
    // Eleven cells are the fewest that show the fill order: the ten rows of column 0, then the
    // first cell of column 1.
    EXPECT_EQ(cellsOf(std::vector<Table_Star>(back.begin(), back.begin() + 11)),
              "(0,0)(0,1)(0,2)(0,3)(0,4)(0,5)(0,6)(0,7)(0,8)(0,9)(1,0)")
        << c.name;
    EXPECT_EQ(logLinesWith("random board"), 1) << c.name;
  }
}

// ---- Through the board layer --------------------------------------------------------------

TEST_F(Snapshot, LeavingAndContinuingRestoresEveryStarWithItsAttachments) {
  // 37 stars: columns of 10, 10, 9 and 8.
  BoardGrid grid;
  const int heights[4] = {10, 10, 9, 8};
  for (int c = 0; c < 4; ++c) {
    // The grid is indexed column first. Cells above each height are left as BoardGrid creates
    // them, and kinds stay within 1 to 5: column 3, row 7 gives 16 % 5 + 1 = 2.
    for (int r = 0; r < heights[c]; ++r) grid.kind[c][r] = 1 + (c * 3 + r) % 5;
  }
  TWChessLayer* board = makeScene(grid);
  ASSERT_NE(board, nullptr);
  board->getBoardCell(0, 9)->attachCoin();
  board->getBoardCell(2, 4)->attachHeart();
  board->getBoardCell(3, 7)->attachHammer();
  // One star takes both a hammer and a coin, so the flags must be stored independently of each
  // other.
  board->getBoardCell(3, 7)->attachCoin();
  const std::vector<Table_Star> records = board->getSaveStarRecords();
  ASSERT_EQ(records.size(), 37u);
  ASSERT_TRUE(writeSaveStarInfo(records, numbers(1234)));
  const std::string text = readFile(snapshotPath());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 36);
  EXPECT_EQ(text, formatSnapshot(records));
  // Records run column by column from row 0. Index 0 is therefore cell (0,0), and index 36 is 10 +
  // 10 + 9 + 7, the top star of column 3.
  EXPECT_EQ(records[0].posX, board->cellCentre(0, 0).x);
  EXPECT_EQ(records[36].posY, board->cellCentre(3, 7).y);

  // A new engine session, as after going back to the main menu.
  restart();
  saveUserData("TWIsSave", 1, true);
  writeFile(snapshotPath(), text);
  TWChessLayer* continued = makeScene(BoardGrid());
  ASSERT_NE(continued, nullptr);
  // Start mode 2 makes the next addChessForBoard take the saved board. It is used up by that call,
  // which sets the mode back to 1.
  UserData::getInstance()->setStartMode(2);
  continued->addChessForBoard(1);
  EXPECT_EQ(UserData::getInstance()->getStartMode(), 1) << "the next board is a new one";
  EXPECT_EQ(continued->toGrid().toText(), grid.toText());
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) {
      const TWBaseChess* s = continued->getBoardCell(c, r);
      // Empty cells are skipped here because the grid comparison above has already settled which
      // cells hold a star.
      if (!s) continue;
      const bool coin = (c == 0 && r == 9) || (c == 3 && r == 7);
      EXPECT_EQ(s->getIsAddCoin(), coin) << c << "," << r;
      EXPECT_EQ(s->getIsAddHeart(), c == 2 && r == 4) << c << "," << r;
      EXPECT_EQ(s->getIsAddHammer(), c == 3 && r == 7) << c << "," << r;
    }
  }
  // The kinds and attachments are right at once, but the records also carry positions, which match
  // only when the stars have finished dropping.
  advance(2.0);
  EXPECT_EQ(continued->getSaveStarRecords(), records) << "every star has dropped onto its cell";
}

TEST_F(Snapshot, ADamagedFileStillContinuesOnABoardWithoutHoles) {
  // No save ran in this test, so no digest was stored for this board, and the file is still read.
  // Lines are judged at the cells they name, before anything settles: the kind 3 star clashes at
  // (0,2) although the star there later falls to row 1.
  writeFile(snapshotPath(),
            "1 0 0 45 45 0 0 0\n"
            "7 0 1 45 101 0 0 0\n"  // no such kind: dropped, the star above falls
            "2 0 2 45 157 1 0 0\n"
            "3 0 2 45 157 0 0 0\n"  // its cell is taken: dropped
            "4 12 0 45 45 0 0 0\n"  // off the board: dropped
            "5 2 0 161 45 0 1 0\n"  // column 1 is empty: column 2 closes up
            "5 2 1 161 101 0");     // truncated: dropped
  TWChessLayer* board = makeScene(BoardGrid());
  ASSERT_NE(board, nullptr);
  UserData::getInstance()->setStartMode(2);
  board->addChessForBoard(1);
  // The top row comes first in the text. Kind 1 stays at (0,0), kind 2 falls to (0,1) with its
  // coin, and kind 5 moves from column 2 to (1,0) with its heart, which leaves (1,1) empty.
  EXPECT_EQ(board->toGrid().toText(), BoardGrid::fromRows({"2.", "15"}).toText());
  EXPECT_TRUE(board->getBoardCell(0, 1)->getIsAddCoin());
  EXPECT_TRUE(board->getBoardCell(1, 0)->getIsAddHeart());
  EXPECT_EQ(logLinesWith("dropped"), 4);
  // Every star knows the cell it sits in.
  for (int c = 0; c < 2; ++c) {
    for (int r = 0; r < 2; ++r) {
      // The empty cell (1,1) is passed over. The two stars that moved must report their new cells,
      // not the ones written in the file.
      if (const TWBaseChess* s = board->getBoardCell(c, r)) {
        EXPECT_EQ(s->getColIndex(), c);
        EXPECT_EQ(s->getRowIndex(), r);
      }
    }
  }
}

}  // namespace
