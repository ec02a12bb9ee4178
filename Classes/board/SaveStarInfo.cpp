#include "board/SaveStarInfo.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>

#include "board/BoardGrid.h"
#include "board/BoardRules.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WriteSteps.h"
#include "frame/GameHelpers.h"
#include "frame/Md5.h"
#include "frame/UserDataStore.h"

namespace {

// Kind, column, row, x, y and the coin, heart and hammer flags; starID is not stored.
constexpr int kFieldCount = 8;
// A badly damaged file would otherwise fill the log with one line per line.
constexpr int kDroppedLinesLogged = 10;

// The carriage return counts as blank, so lines ending in CR LF parse like the others.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A run of blanks is one separator and blanks at either end add nothing: "  3 4" gives the two
// fields "3" and "4".
std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    size_t end = i;
    while (end < line.size() && !isBlank(line[end])) ++end;
    // Nothing is left to add when trailing blanks ran up to the end of the line.
    if (end > i) fields.push_back(line.substr(i, end - i));
    i = end;
  }
  return fields;
}

// The whole field must be the number; from_chars takes no locale, no sign
// but '-', no blanks.
bool parseInt(const std::string& field, int32_t& value) {
  const char* end = field.data() + field.size();
  const auto result = std::from_chars(field.data(), end, value);
  // The pointer test rejects "12x", where from_chars stops after 12; the error code catches an
  // empty field and a number too large for 32 bits.
  return result.ec == std::errc() && result.ptr == end;
}

// from_chars of a float is missing from some standard libraries (the browser
// build's), so the same text is read with strtof in the "C" locale the game
// runs in, once what strtof takes and from_chars does not (a leading blank or
// '+', the hexadecimal form) is turned away.
bool parseFloat(const std::string& field, float& value) {
  const size_t at = !field.empty() && field[0] == '-' ? 1 : 0;
  if (at >= field.size()) return false;
  const unsigned char first = static_cast<unsigned char>(field[at]);
  if (!std::isdigit(first) && first != '.') return false;  // inf and nan are not finite anyway
  if (field.size() > at + 1 && field[at] == '0' && (field[at + 1] == 'x' || field[at + 1] == 'X'))
    return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtof(field.c_str(), &end);
  return errno != ERANGE && end == field.c_str() + field.size() && std::isfinite(value);
}

// Why a line is no record, or null when it is one.
const char* readRecord(const std::string& line, Table_Star& record) {
  const std::vector<std::string> f = splitFields(line);
  if (f.size() != static_cast<size_t>(kFieldCount)) return "not eight fields";
  // In the file the column comes before the row. A failure part way leaves the record half filled,
  // so a caller must discard it when a reason is returned.
  if (!parseInt(f[0], record.starType) || !parseInt(f[1], record.colIndex) ||
      !parseInt(f[2], record.rowIndex) || !parseFloat(f[3], record.posX) ||
      !parseFloat(f[4], record.posY) || !parseInt(f[5], record.isAddCoin) ||
      !parseInt(f[6], record.isAddHeart) || !parseInt(f[7], record.isAddHammer)) {
    return "a field is not a number";
  }
  record.starID = 0;
  if (record.starType < 1 || record.starType > BoardRules::kKindCount) return "kind outside 1..5";
  // parseSnapshot indexes its table of taken cells with these two values, so the range has to be
  // settled here first.
  if (!BoardGrid::inside(record.colIndex, record.rowIndex)) return "cell off the board";
  auto isFlag = [](int32_t v) { return v == 0 || v == 1; };
  if (!isFlag(record.isAddCoin) || !isFlag(record.isAddHeart) || !isFlag(record.isAddHammer)) {
    return "attachment flag other than 0 or 1";
  }
  return nullptr;
}

}  // namespace

// ---- The file format ------------------------------------------------------------

std::string formatSnapshot(const std::vector<Table_Star>& stars) {
  std::ostringstream text;
  // The decimal point must not follow the player's locale.
  text.imbue(std::locale::classic());
  // Newlines stand between records, not after the last, so an empty list gives an empty text.
  bool first = true;
  for (const Table_Star& s : stars) {
    if (!first) text << '\n';
    first = false;
    // The stream's default precision keeps six significant digits: a position of 123.4567 is
    // written as 123.457.
    text << s.starType << ' ' << s.colIndex << ' ' << s.rowIndex << ' ' << s.posX << ' ' << s.posY
         << ' ' << s.isAddCoin << ' ' << s.isAddHeart << ' ' << s.isAddHammer;
  }
  return text.str();
}

// Appends the sound records to out and returns true only if no line had to be dropped. Of two
// records for one cell the first wins. Blank lines are no damage but still count in the logged
// line number.
bool parseSnapshot(const std::string& text, std::vector<Table_Star>& out) {
  bool taken[BoardGrid::kColumns][BoardGrid::kRows] = {};
  int dropped = 0;
  int lineNumber = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline ends at the end of the text; start then becomes size + 1,
    // which ends the loop.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (splitFields(line).empty()) continue;

    Table_Star record;
    const char* damage = readRecord(line, record);
    if (!damage && taken[record.colIndex][record.rowIndex]) damage = "a second star for its cell";
    if (damage) {
      if (dropped < kDroppedLinesLogged) {
        engine::log("snapshot: line %d dropped (%s): \"%.60s\"", lineNumber, damage, line.c_str());
      }
      ++dropped;
      continue;
    }
    taken[record.colIndex][record.rowIndex] = true;
    out.push_back(record);
  }
  if (dropped > kDroppedLinesLogged)
    engine::log("snapshot: %d damaged lines dropped in all", dropped);
  return dropped == 0;
}

// Runs the loaded stars through gravity and column closing, carrying their indices along in a
// parallel array, then rebuilds the list from it. Records off the board or on an occupied cell are
// left out of the result. Returns how many stars ended in another cell; posX and posY keep their
// old values.
int settleSnapshot(std::vector<Table_Star>& stars) {
  // Which record sits in each cell, moved by the board's own rules.
  int record[BoardGrid::kColumns][BoardGrid::kRows];
  // -1 marks an empty cell, since 0 is the index of the first star.
  for (auto& column : record) {
    for (int& cell : column) cell = -1;
  }
  BoardGrid grid;
  for (size_t i = 0; i < stars.size(); ++i) {
    const Table_Star& s = stars[i];
    if (!BoardGrid::inside(s.colIndex, s.rowIndex) || record[s.colIndex][s.rowIndex] >= 0) {
      engine::log("snapshot: settling skips the star of cell (%d, %d)", s.colIndex, s.rowIndex);
      continue;
    }
    record[s.colIndex][s.rowIndex] = static_cast<int>(i);
    // Only occupancy matters here: gravity and closing do not look at kinds.
    grid.kind[s.colIndex][s.rowIndex] = 1;
  }
  // Gravity has to come first: closing judges a column by its bottom cell, so one whose stars
  // still hang above a hole would pass for empty.
  const std::vector<BoardRules::CellMove> falls = BoardRules::applyGravity(grid);
  BoardRules::applyMoves(record, falls, -1);
  const std::vector<BoardRules::CellMove> closes = BoardRules::closeEmptyColumns(grid);
  BoardRules::applyMoves(record, closes, -1);

  std::vector<Table_Star> settled;
  settled.reserve(stars.size());
  int moved = 0;
  for (int c = 0; c < BoardGrid::kColumns; ++c) {
    for (int r = 0; r < BoardGrid::kRows; ++r) {
      if (record[c][r] < 0) continue;
      Table_Star s = stars[static_cast<size_t>(record[c][r])];
      // Compared with the cell from the input, so a star that both fell and shifted counts once: a
      // lone star at column 3, row 5 falls to row 0, then shifts to column 0, and moved is 1.
      if (s.colIndex != c || s.rowIndex != r) ++moved;
      s.colIndex = c;
      s.rowIndex = r;
      settled.push_back(s);
    }
  }
  if (moved > 0) engine::log("snapshot: %d stars moved down or left to close the holes", moved);
  stars.swap(settled);
  return moved;
}

// Appends a full board of 100 stars, column by column from the bottom up, with one random draw per
// star.
void appendRandomBoard(std::vector<Table_Star>& out) {
  for (int column = 0; column < BoardGrid::kColumns; ++column) {
    for (int row = 0; row < BoardGrid::kRows; ++row) {
      Table_Star record;
      record.starType = BoardRules::uniformKind(engine::random());
      record.rowIndex = row;
      record.colIndex = column;
      out.push_back(record);
    }
  }
}

// ---- The saved game ---------------------------------------------------------------

namespace {

// The digest of the file the keys were saved with ("" when the save came from
// a game that did not keep one).
std::string savedSnapshotDigest() { return readUserData_String(UserKey::SaveSnapshot); }

bool readWholeFile(const std::string& path, std::string& text) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  return files->isFileExist(path) && files->getFileData(path, text);
}

// Makes the rename of a file into its folder durable.
void syncFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  // The slash is kept, so a file directly under the root gives "/" and not an empty name.
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// Decides by the digest whether an interrupted save counts. The digest is committed together with
// the numbers, so a waiting board that matches it belongs to them and is moved into place; one
// that does not match is removed.
void recoverSaveStarInfo() {
  const std::string path = getDataFileUtils(kSnapshotFileName);
  const std::string next = path + kSnapshotNextSuffix;
  std::string text;
  if (readWholeFile(next, text)) {
    const std::string digest = savedSnapshotDigest();
    if (!digest.empty() && Md5::hex(text) == digest) {
      // The keys of this board were committed; only the rename was cut short.
      if (std::rename(next.c_str(), path.c_str()) == 0) {
        syncFolder(path);
        engine::log("snapshot: finished putting the last saved board in place");
      } else {
        engine::log("snapshot: cannot put %s in place: %s", next.c_str(), std::strerror(errno));
      }
    } else {
      // Its keys never reached the store: the save before it still stands.
      std::remove(next.c_str());
      engine::log("snapshot: dropped a board whose save was cut short");
    }
  }
  // Temporary files of a write cut short.
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string prefix = std::string(kSnapshotFileName) + ".";
  if (DIR* folder = ::opendir(dir.c_str())) {
    // Names are collected before anything is removed, because deleting entries while readdir walks
    // the folder can affect what it returns.
    std::vector<std::string> stray;
    while (dirent* entry = ::readdir(folder)) {
      if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
        stray.push_back(entry->d_name);
    }
    ::closedir(folder);
    for (const std::string& name : stray) {
      const std::string full = dir + name;
      // The waiting board is still here only if the rename or removal above failed. It may be the
      // one the stored numbers belong to, so it stays for the next attempt.
      if (full == next && engine::FileUtils::getInstance()->isFileExist(next)) continue;
      if (std::remove(full.c_str()) == 0)
        engine::log("snapshot: removed the stray file %s", name.c_str());
    }
  }
}

void readSaveStarInfo(std::vector<Table_Star>& out) {
  // Must run before the digest check: after an interrupted save the stored digest already names
  // the waiting board, and the old file would be refused.
  recoverSaveStarInfo();
  const std::string path = getDataFileUtils(kSnapshotFileName);
  std::string text;
  if (!readWholeFile(path, text) || text.empty()) {
    engine::log("snapshot: %s missing or empty; the game goes on on a random board",
                kSnapshotFileName);
    appendRandomBoard(out);
    return;
  }
  const std::string digest = savedSnapshotDigest();
  // Without a stored digest there is nothing to compare, and the file is taken as it is.
  if (!digest.empty() && Md5::hex(text) != digest) {
    // The board is not the one the saved numbers belong to.
    engine::log(
        "snapshot: %s is not the board saved with the game's numbers; the game goes on "
        "on a random board",
        kSnapshotFileName);
    appendRandomBoard(out);
    return;
  }
  std::vector<Table_Star> stars;
  // The result is not needed: a damaged file is still used as long as one star survives.
  parseSnapshot(text, stars);
  if (stars.empty()) {
    engine::log("snapshot: no sound star in %s; the game goes on on a random board",
                kSnapshotFileName);
    appendRandomBoard(out);
    return;
  }
  settleSnapshot(stars);
  out.insert(out.end(), stars.begin(), stars.end());
}

// The order of steps lets an interruption at any point be resolved later. Cut off before the
// commit, the stored digest does not match the waiting file and the old save stands; cut off after
// it, the digest matches and recoverSaveStarInfo() finishes the rename.
bool writeSaveStarInfo(const std::vector<Table_Star>& stars, const SaveGameNumbers& numbers) {
  // With no stars only the score is stored; the earlier board, its digest and the other numbers
  // stay untouched.
  if (stars.empty()) {
    saveUserData(UserKey::Score, numbers.score);
    return false;
  }
  const std::string path = getDataFileUtils(kSnapshotFileName);
  const std::string next = path + kSnapshotNextSuffix;
  const std::string text = formatSnapshot(stars);
  if (!engine::FileUtils::getInstance()->writeFileAtomically(next, text)) {
    engine::log("snapshot: %s not written; the previous saved game is kept", kSnapshotFileName);
    return false;
  }
  // Inside a caller's transaction the keys reach the disk only with its
  // commit; until then the new board must not replace the old one.
  const bool nested = engine::KeyValueStore::getInstance()->transactionDepth() > 0;
  {
    UserDataTransaction tx;
    saveUserData(UserKey::Score, numbers.score);
    saveUserData(UserKey::SaveEnemyLife, numbers.enemyLife);
    saveUserData(UserKey::SaveEnemyId, numbers.enemyId);
    saveUserData(UserKey::SaveRoleLife, numbers.roleLife);
    saveUserData(UserKey::SaveEnemyLv, numbers.enemyLevel);
    saveUserData(UserKey::ContinueSelRole, numbers.selectedRole);
    saveUserData({UserKey::SavePropNum, 1}, numbers.magicStarCount);
    saveUserData({UserKey::SavePropNum, 2}, numbers.bombCount);
    saveUserData({UserKey::SavePropNum, 3}, numbers.brushCount);
    // Stored in the same transaction as the numbers, so digest and numbers change together or not
    // at all.
    saveUserData_String(UserKey::SaveSnapshot, Md5::hex(text).c_str());
    saveUserData(UserKey::IsSave, 1);
    if (!tx.commitOrDiscard()) {
      // The numbers still describe the earlier board, so the waiting file has no use.
      std::remove(next.c_str());
      engine::log("snapshot: the keys of %s not stored; the previous saved game is kept",
                  kSnapshotFileName);
      return false;
    }
  }
  // If the caller's transaction is discarded later, the old digest remains and recovery drops the
  // waiting board.
  if (nested) {
    engine::log("snapshot: saved inside a transaction; the next start puts the board in place");
    return true;
  }
  engine::writeStep();
  const int renamed = std::rename(next.c_str(), path.c_str());
  engine::writeStep();
  if (renamed != 0) {
    // The keys name the new board: the next start or continue puts it in place.
    engine::log("snapshot: cannot put %s in place yet: %s", kSnapshotFileName,
                std::strerror(errno));
    return true;
  }
  syncFolder(path);
  return true;
}
