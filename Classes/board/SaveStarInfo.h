// SaveStarInfo: the stars of an interrupted game as records, the text format
// of the snapshot file "saveData.dat" they are kept in, and the snapshot's
// user-data keys. Table_Star is also the row type of the teaching board's
// database (DBController).
//
// The file holds one line per star, column by column and each column from the
// bottom up, eight numbers separated by one space:
//   starType colIndex rowIndex posX posY isAddCoin isAddHeart isAddHammer
// (column before row), the two floats as a default output stream writes them
// (six significant digits, no trailing zeros: "45", "101.5"), lines joined by
// one line feed and none after the last. Files of every earlier version of the
// game read back unchanged.
#pragma once

#include <cstdint>
#include <string>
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

inline bool operator==(const Table_Star& a, const Table_Star& b) {
  return a.starID == b.starID && a.starType == b.starType && a.posX == b.posX && a.posY == b.posY &&
         a.rowIndex == b.rowIndex && a.colIndex == b.colIndex && a.isAddCoin == b.isAddCoin &&
         a.isAddHeart == b.isAddHeart && a.isAddHammer == b.isAddHammer;
}
inline bool operator!=(const Table_Star& a, const Table_Star& b) { return !(a == b); }

// The snapshot's file name in the writable folder.
constexpr const char* kSnapshotFileName = "saveData.dat";
// A new snapshot is written beside the file under this suffix first.
constexpr const char* kSnapshotNextSuffix = ".next";
// The user-data key (unguarded text) with the MD5 of the file the snapshot's
// keys were saved with: it ties the board to its numbers.
constexpr const char* kSnapshotDigestKey = "TWIsSave_Snapshot";

// ---- The file format ------------------------------------------------------------

// The records in the order given, in the line format above ("" for none).
// starID is not written.
std::string formatSnapshot(const std::vector<Table_Star>& stars);

// Reads the line format back and appends the sound records to out, in file
// order, with starID 0. Fields may be separated by any blanks, a line may end
// in "\r\n", and blank lines (a line feed after the last line, say) are
// skipped. A damaged line is dropped, with a log line, and the rest still read:
// not exactly eight fields (a truncated last line), a field that is not a whole
// decimal integer or a finite float, a kind outside 1..5, a column or row
// outside 0..9, a flag other than 0 or 1, or a second record for a cell that
// an earlier line already holds (the first one is kept). True when nothing was
// dropped.
bool parseSnapshot(const std::string& text, std::vector<Table_Star>& out);

// Lets the stars fall and the empty columns close, as the board does after a
// removal, so that records read from a damaged file (a star dropped from the
// middle of a column) still form a board without holes. Records come back in
// the file's order (column by column, bottom up) with their new cells; the
// home points are left alone (the board places every star by its cell).
// Returns how many stars moved. Every cell must be on the board and held once,
// as parseSnapshot leaves them.
int settleSnapshot(std::vector<Table_Star>& stars);

// Appends a full random board: for column i from 0 to 9 and row j from 0 to 9
// a record of kind trunc(u*5 + 1) (u = lrand48() / 2^31, the shared
// generator), row j, column i, all other fields 0.
void appendRandomBoard(std::vector<Table_Star>& out);

// ---- The saved game ---------------------------------------------------------------

// Appends the saved stars to out: the file "saveData.dat" of the writable
// folder read with parseSnapshot and settled with settleSnapshot. When there
// is no file, it is empty, not one sound record is left in it, or it is not
// the board the saved numbers were stored with (its MD5 differs from the one
// under TWIsSave_Snapshot), a random full board (appendRandomBoard) comes
// instead, so a continued game always has a board. Every fallback and every
// dropped line is logged. Runs recoverSaveStarInfo first.
void readSaveStarInfo(std::vector<Table_Star>& out);

// Finishes or drops a save cut short (at start): a "saveData.dat.next" whose
// MD5 is the one stored with the keys replaces "saveData.dat" (the keys were
// committed, the rename was not); any other is removed, and so is every other
// "saveData.dat.*" file (the temporary files of a write cut short).
void recoverSaveStarInfo();

// The numbers of the running game that a continued game takes back.
struct SaveGameNumbers {
  int score = 0;           // TWScore
  int enemyLife = 0;       // TWIsSave_enemylife: trunc of the current enemy's life
  int enemyId = 0;         // TWIsSave_selectEnemyId (not guarded)
  int roleLife = 0;        // TWIsSave_Rolelife: trunc of the hero's life
  int enemyLevel = 0;      // TWIsSave_enemyLv (not guarded)
  int selectedRole = 0;    // TWContinueSelRole
  int magicStarCount = 0;  // TWProp1Num_Save: the HUD's counts for this game
  int bombCount = 0;       // TWProp2Num_Save
  int brushCount = 0;      // TWProp3Num_Save
};

// Writes the snapshot: stars (column by column, bottom up, as the board gives
// them) into "saveData.dat" and numbers into the user-data keys. The file and
// its keys are a pair, and a crash may come at any point, so:
//   1. no stars: only TWScore is stored (the score is written even for an
//      empty board); no file, and the previous snapshot stays as it was;
//   2. the board goes to "saveData.dat.next" (temporary file, sync, rename).
//      When that fails (disk full, folder not writable) nothing else is
//      touched: the previous file and all its keys, TWScore included, stay;
//   3. every key, the MD5 of the new file (TWIsSave_Snapshot) and TWIsSave 1
//      are stored in one commit; when the store cannot take them now they are
//      dropped, the new file too, and the previous snapshot stays whole;
//   4. "saveData.dat.next" is renamed over "saveData.dat".
// A crash before 3 leaves the previous pair (recoverSaveStarInfo drops the
// new file); a crash between 3 and 4 leaves the new keys, whose digest names
// the new file, and recoverSaveStarInfo finishes the rename. True when a
// snapshot was written.
bool writeSaveStarInfo(const std::vector<Table_Star>& stars, const SaveGameNumbers& numbers);
