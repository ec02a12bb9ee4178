/*
 * Counts, clears and converts the board to and from text. The text lists the top row first while
 * storage puts row 0 at the bottom, so both directions flip the rows; parse first gathers the
 * trimmed lines, because it needs their number to place them.
 */
#include "board/BoardGrid.h"

#include <vector>

void BoardGrid::clear() {
  for (auto& column : kind) {
    for (int& cell : column) cell = 0;
  }
}

int BoardGrid::starCount() const {
  int count = 0;
  for (const auto& column : kind) {
    for (int cell : column) count += cell != 0 ? 1 : 0;
  }
  return count;
}

std::string BoardGrid::toText() const {
  std::string text;
  for (int r = kRows - 1; r >= 0; --r) {
    for (int c = 0; c < kColumns; ++c) {
      const int k = kind[c][r];
      text.push_back(k == 0 ? '.' : (k >= 1 && k <= 9 ? static_cast<char>('0' + k) : '?'));
    }
    if (r > 0) text.push_back('\n');
  }
  return text;
}

bool BoardGrid::parse(const std::string& text, BoardGrid* out) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Indentation and line ends are not cells.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos) {
      const size_t last = line.find_last_not_of(" \t\r");
      lines.push_back(line.substr(first, last - first + 1));
    }
    // Stepping past the line break ends the loop after the last piece, since end is then the text
    // size and start exceeds it.
    start = end + 1;
  }
  if (lines.size() > static_cast<size_t>(kRows)) return false;

  // Cells go into a local grid, so a bad character halfway through leaves the caller's board
  // untouched.
  BoardGrid grid;
  const int count = static_cast<int>(lines.size());
  for (int i = 0; i < count; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    if (line.size() > static_cast<size_t>(kColumns)) return false;
    // With three lines the first lands in row 2 and the last in row 0.
    const int row = count - 1 - i;
    for (size_t c = 0; c < line.size(); ++c) {
      const char ch = line[c];
      if (ch == '.') continue;
      if (ch < '1' || ch > '9') return false;
      grid.kind[c][row] = ch - '0';
    }
  }
  if (out != nullptr) *out = grid;
  return true;
}

BoardGrid BoardGrid::fromRows(std::initializer_list<const char*> rows) {
  std::string text;
  for (const char* row : rows) {
    text += row ? row : "";
    text += '\n';
  }
  BoardGrid grid;
  parse(text, &grid);
  return grid;
}
