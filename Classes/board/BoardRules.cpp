/*
 * Plays the star board on plain BoardGrid data and reports each change as a list of cells, moves
 * or delays for a caller to animate. A turn goes from floodGroup to removeCells, then
 * applyGravity, then closeEmptyColumns; that order matters, because a column counts as empty by
 * its bottom cell alone. Scores, the end-of-board plan, the props and the filling of new boards
 * stand beside this path. Chance comes only from the random source passed in, so the order of
 * draws decides what a given sequence produces.
 */
#include "board/BoardRules.h"

#include <algorithm>
#include <climits>

#include "engine/Random.h"
#include "frame/RandomValue.h"

namespace BoardRules {

namespace {

constexpr int kColumns = BoardGrid::kColumns;
constexpr int kRows = BoardGrid::kRows;

bool contains(const std::vector<BoardCell>& cells, BoardCell cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

}  // namespace

// ---- Selection -------------------------------------------------------------

std::vector<BoardCell> sameKindNeighbours(const BoardGrid& grid, BoardCell cell) {
  std::vector<BoardCell> found;
  const int kind = grid.at(cell);
  // Without this, empty cells would match each other and form groups of nothing.
  if (kind == 0) return found;
  // Up, down, left, right: this order also sets the order in which floodGroup lists its cells.
  // Cells off the board read as 0 and so never match a star.
  const BoardCell around[4] = {{cell.column, cell.row + 1},
                               {cell.column, cell.row - 1},
                               {cell.column - 1, cell.row},
                               {cell.column + 1, cell.row}};
  for (const BoardCell& next : around) {
    if (grid.at(next) == kind) found.push_back(next);
  }
  return found;
}

std::vector<BoardCell> floodGroup(const BoardGrid& grid, BoardCell start) {
  std::vector<BoardCell> group;
  if (!grid.hasStar(start)) return group;
  group.push_back(start);
  // The selection itself is the work list: every member is processed once, in
  // the order it joined, so the group grows breadth first.
  for (size_t next = 0; next < group.size(); ++next) {
    for (const BoardCell& neighbour : sameKindNeighbours(grid, group[next])) {
      // Neighbours find each other, so without this test two stars would add one another for ever.
      // The loop above goes by index because push_back may move the vector's storage.
      if (!contains(group, neighbour)) group.push_back(neighbour);
    }
  }
  return group;
}

bool hasRemovableGroup(const BoardGrid& grid) {
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      // One star with one equal neighbour is enough, so no group has to be flooded.
      if (!sameKindNeighbours(grid, {c, r}).empty()) return true;
    }
  }
  return false;
}

std::vector<BoardCell> bestGroup(const BoardGrid& grid) {
  bool seen[kColumns][kRows] = {};
  std::vector<BoardCell> best;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      if (seen[c][r] || !grid.hasStar({c, r})) continue;
      std::vector<BoardCell> group = floodGroup(grid, {c, r});
      for (const BoardCell& cell : group) seen[cell.column][cell.row] = true;
      // Only a strictly larger group replaces the best, so among equals the first one met wins,
      // going by column from the left and by row from the bottom. The cells are marked as seen
      // before the group is moved away.
      if (isRemovableGroup(group.size()) && group.size() > best.size()) best = std::move(group);
    }
  }
  return best;
}

// ---- Removal scores ----------------------------------------------------------

int starScore(int index, bool scoreBonus) {
  // Stars score 5, 15, 25 and so on by their place in the group; with the bonus 5, 16, 27, the
  // fraction being dropped.
  const int score = 10 * index + 5;
  // 11*i + 5.5 is never a whole number, so float and double truncate alike.
  return scoreBonus ? static_cast<int>(static_cast<float>(score) * 1.1f) : score;
}

int groupStarScore(int groupSize, bool scoreBonus) {
  int total = 0;
  // Four stars make 5 + 15 + 25 + 35 = 80. The bonus is cut off star by star, giving 5 + 16 + 27 +
  // 38 = 86 and not the 88 that 1.1 times the total would give.
  for (int i = 0; i < groupSize; ++i) total += starScore(i, scoreBonus);
  return total;
}

// Steps 2 to 13 map to sounds 1 to 12; 0 means no sound.
int comboSoundNumber(int k) { return k >= 2 && k <= 13 ? k - 1 : 0; }

// ---- Settling ------------------------------------------------------------------

void removeCells(BoardGrid& grid, const std::vector<BoardCell>& cells) {
  for (const BoardCell& cell : cells) {
    // Leaves holes; the stars above stay put until applyGravity runs.
    if (BoardGrid::inside(cell)) grid.kind[cell.column][cell.row] = 0;
  }
}

std::vector<CellMove> applyGravity(BoardGrid& grid) {
  std::vector<CellMove> moves;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      if (grid.kind[c][r] != 0) continue;
      // Takes the nearest star above, which keeps the stars of a column in order and gives each a
      // single move to its final row. A column of 1, 0, 0, 2, 3 from the bottom becomes 1, 2, 3,
      // with moves from row 3 to 1 and from row 4 to 2.
      for (int above = r + 1; above < kRows; ++above) {
        if (grid.kind[c][above] == 0) continue;
        grid.kind[c][r] = grid.kind[c][above];
        grid.kind[c][above] = 0;
        moves.push_back({{c, above}, {c, r}});
        break;
      }
    }
  }
  return moves;
}

int firstColumnToClose(const BoardGrid& grid) {
  for (int c = 0; c < kColumns - 1; ++c) {
    // A gap counts only when a filled column stands right of it, so empty columns at the right end
    // give -1 and the loop in closeEmptyColumns comes to an end.
    if (grid.kind[c][0] == 0 && grid.kind[c + 1][0] != 0) return c;
  }
  return -1;
}

std::vector<CellMove> closeEmptyColumns(BoardGrid& grid) {
  // Follow where each original column ends up, so the caller gets one move per
  // star however many gaps it crossed.
  int origin[kColumns];
  for (int c = 0; c < kColumns; ++c) origin[c] = c;
  for (int gap = firstColumnToClose(grid); gap != -1; gap = firstColumnToClose(grid)) {
    // Of two neighbouring gaps the right one closes first. With columns 1 and 2 empty, column 3
    // shifts to 2 and then to 1, and origin[1] ends as 3: one move for each of its stars.
    for (int c = gap; c < kColumns - 1; ++c) {
      for (int r = 0; r < kRows; ++r) grid.kind[c][r] = grid.kind[c + 1][r];
      origin[c] = origin[c + 1];
    }
    // The last column has been copied to its left and must be emptied, or its stars would exist
    // twice. The -1 marks a column that came from nowhere.
    for (int r = 0; r < kRows; ++r) grid.kind[kColumns - 1][r] = 0;
    origin[kColumns - 1] = -1;
  }

  std::vector<CellMove> moves;
  // Columns keep their order, so walking the new columns left to right lists
  // the moves by their old column too.
  for (int c = 0; c < kColumns; ++c) {
    if (origin[c] < 0 || origin[c] == c) continue;
    for (int r = 0; r < kRows; ++r) {
      if (grid.kind[c][r] != 0) moves.push_back({{origin[c], r}, {c, r}});
    }
  }
  return moves;
}

// ---- End of board --------------------------------------------------------------

int rewardCountdown(int index) { return kFullBonus - 20 * index * index; }

int endOfBoardBonus(int starsLeft) {
  const int counted = std::min(std::max(starsLeft, 0), kCountedStars);
  // No star left and one star left both give the full bonus; three stars give m = 2, which is 80
  // less.
  const int m = counted > 0 ? counted - 1 : 0;
  return m < 10 ? rewardCountdown(m) : 0;
}

EndOfBoardPlan planEndOfBoard(const BoardGrid& grid) {
  EndOfBoardPlan plan;
  int counted = 0;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      if (grid.kind[c][r] == 0) continue;
      if (counted < kCountedStars) {
        // Counted stars go 0.2 s apart from 2 s on: the third goes at 2.4 s and shows the full
        // bonus less 80.
        plan.stars.push_back(
            {{c, r}, 2.0f + 0.2f * static_cast<float>(counted), rewardCountdown(counted)});
        ++counted;
      } else {
        // The stars beyond the counted ones go all together, and -1 says that they show no reward.
        plan.stars.push_back({{c, r}, 4.1f, -1});
      }
    }
  }
  // The same rule as in endOfBoardBonus, so the two must change together. From m = 10 on, the plan
  // keeps its default bonus and delay.
  const int m = counted > 0 ? counted - 1 : 0;
  if (m < 10) {
    plan.bonus = rewardCountdown(m);
    plan.bonusDelay = 2.5f + 0.1f * static_cast<float>(m);
  }
  return plan;
}

// ---- Props -----------------------------------------------------------------------

std::vector<BoardCell> bombBlock(const BoardGrid& grid, BoardCell centre) {
  const int c = centre.column;
  const int r = centre.row;
  // The result keeps this order, centre first. Empty and off-board cells drop out, so a bomb in
  // the bottom left corner reaches at most four stars, and an empty centre still hits its
  // neighbours.
  const BoardCell order[9] = {{c, r},         {c, r + 1}, {c - 1, r + 1},
                              {c + 1, r + 1}, {c, r - 1}, {c - 1, r - 1},
                              {c + 1, r - 1}, {c - 1, r}, {c + 1, r}};
  std::vector<BoardCell> block;
  for (const BoardCell& cell : order) {
    if (grid.hasStar(cell)) block.push_back(cell);
  }
  return block;
}

int brushKind(int column, int currentKind, bool tutorial, engine::Random& source) {
  // The tutorial paints columns 0 to 6 in kind 1, leaves the rest as they are and draws nothing
  // from the source.
  if (tutorial) return column <= 6 ? 1 : currentKind;
  const int kind = static_cast<int>(RANDOMVALUE(source, 1.0f, 6.0f));
  // Cutting off the fraction gives 1 to 5; the cap catches a draw that reaches 6 itself.
  return kind > kKindCount ? kKindCount : kind;
}

std::vector<BoardCell> brushCells(const BoardGrid& grid) {
  std::vector<BoardCell> cells;
  for (int c = 0; c < kColumns; ++c) {
    // Stops at the first empty cell of a column, so it expects a settled board: stars above a hole
    // are not listed.
    for (int r = 0; r < kRows && grid.kind[c][r] != 0; ++r) cells.push_back({c, r});
  }
  return cells;
}

// ---- Board generation ------------------------------------------------------------

int uniformKind(engine::Random& source) {
  return static_cast<int>(source.unit() * kKindCount + 1.0);
}

int uniformAttachmentIndex(engine::Random& source) { return static_cast<int>(source.unit() * 9.0); }

float dropDelay(engine::Random& source) { return 0.1f + 0.3f * source.unitFloat(); }

// A constant speed of 850 points a second, so stars falling side by side keep their distance; 425
// points take 0.5 s.
float dropDuration(float distance) { return distance / 850.0f; }

std::vector<NewStar> fillNewBoard(BoardGrid& grid, engine::Random& source) {
  std::vector<NewStar> stars;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      if (grid.kind[c][r] != 0) continue;
      // Kind first, then delay, for each empty cell in turn. Swapping the two draws would make the
      // same random sequence give another board.
      const int kind = uniformKind(source);
      const float delay = dropDelay(source);
      grid.kind[c][r] = kind;
      stars.push_back({{c, r}, kind, delay});
    }
  }
  return stars;
}

std::vector<NewStar> fillFromKinds(BoardGrid& grid, const std::vector<int>& kinds,
                                   engine::Random& source) {
  std::vector<NewStar> stars;
  size_t next = 0;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      if (grid.kind[c][r] != 0) continue;
      // The list may be shorter than the empty cells, which leaves the rest of the board empty;
      // surplus kinds are ignored. Occupied cells use up no entry.
      if (next >= kinds.size()) return stars;
      const int kind = kinds[next++];
      grid.kind[c][r] = kind;
      stars.push_back({{c, r}, kind, dropDelay(source)});
    }
  }
  return stars;
}

std::vector<AttachmentDraw> drawHeroAttachments(HeroAttachment brought, engine::Random& source) {
  std::vector<AttachmentDraw> draws;
  auto draw = [&](StarAttachment attachment) {
    // The column is drawn before the row, each in its own statement, which fixes the order of the
    // draws. The board is not looked at, and two coins may draw the same cell.
    const int column = uniformAttachmentIndex(source);
    const int row = uniformAttachmentIndex(source);
    draws.push_back({attachment, {column, row}});
  };
  switch (brought) {
    case HeroAttachment::Coins: {
      // RANDOMVALUE(1, 3) reaches 3 itself about once in 2^25 draws; the
      // hero brings one or two coins.
      const int coins = std::min(2, static_cast<int>(RANDOMVALUE(source, 1.0f, 3.0f)));
      for (int i = 0; i < coins; ++i) draw(StarAttachment::Coin);
      break;
    }
    case HeroAttachment::Heart:
      draw(StarAttachment::Heart);
      break;
    case HeroAttachment::Hammer:
      draw(StarAttachment::Hammer);
      break;
    case HeroAttachment::None:
      break;
  }
  return draws;
}

}  // namespace BoardRules
