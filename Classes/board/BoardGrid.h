// BoardGrid: the star board as plain data, the kind of every cell and nothing
// else, so the rules can be played, tested and replayed without a scene.
// Indexed [column][row]: column 0 at the left, row 0 at the bottom; 0 is an
// empty cell, 1..5 the five colours (any other value is a star that groups
// only with its own value).
#pragma once

#include <initializer_list>
#include <string>

struct BoardCell {
  int column = 0;
  int row = 0;
};

inline bool operator==(const BoardCell& a, const BoardCell& b) {
  return a.column == b.column && a.row == b.row;
}
inline bool operator!=(const BoardCell& a, const BoardCell& b) { return !(a == b); }

struct BoardGrid {
  static constexpr int kColumns = 10;
  static constexpr int kRows = 10;

  int kind[kColumns][kRows] = {};

  static bool inside(int column, int row) {
    return column >= 0 && column < kColumns && row >= 0 && row < kRows;
  }
  static bool inside(BoardCell cell) { return inside(cell.column, cell.row); }

  // 0 outside the board, so a neighbour test needs no bounds check of its own.
  int at(int column, int row) const { return inside(column, row) ? kind[column][row] : 0; }
  int at(BoardCell cell) const { return at(cell.column, cell.row); }
  bool hasStar(BoardCell cell) const { return at(cell) != 0; }

  void clear();
  int starCount() const;

  // A picture of the board: one line per row, the top row first, one
  // character per column: '.' for an empty cell, '1'..'9' for a kind ('?' for
  // a kind that has no digit). Lines are joined by '\n', without a last one.
  std::string toText() const;

  // Reads such a picture. Fewer than ten lines are the lowest rows (the last
  // line is row 0) and a short line leaves its right-hand cells empty, so a
  // test can draw only the corner it needs. Blanks around a line and blank
  // lines are skipped. False, with out unchanged, for more than ten lines, a
  // line over ten characters or a character other than '.' and '1'..'9'.
  static bool parse(const std::string& text, BoardGrid* out);

  // parse of the lines given top row first; an empty board if they do not parse.
  static BoardGrid fromRows(std::initializer_list<const char*> rows);
};

inline bool operator==(const BoardGrid& a, const BoardGrid& b) {
  for (int c = 0; c < BoardGrid::kColumns; ++c) {
    for (int r = 0; r < BoardGrid::kRows; ++r) {
      if (a.kind[c][r] != b.kind[c][r]) return false;
    }
  }
  return true;
}
inline bool operator!=(const BoardGrid& a, const BoardGrid& b) { return !(a == b); }
