/*
 * Exercises the rules of a 10 by 10 star board: selecting groups, scoring them, settling the board
 * after a removal, and the power-ups, bonuses and random fills around that. Boards are drawn as
 * text with the top row first, while cells are addressed as column then row with row 0 at the
 * bottom. Lists of cells and moves are flattened to strings before comparison, so the order of a
 * result is checked as strictly as its content. Tests of random rules run a second generator from
 * the same seed and repeat the expected draws on it, which pins down both the number and the order
 * of draws. The longest test joins the steps in the order play needs: find a group, remove it,
 * apply gravity, then close empty columns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "../frame/RandomSeedSupport.h"
#include "battle/RoleTables.h"
#include "board/BoardGrid.h"
#include "board/BoardRules.h"
#include "engine/Random.h"
#include "frame/RandomValue.h"

using namespace BoardRules;

static std::ostream& operator<<(std::ostream& os, const BoardCell& c) {
  return os << "(" << c.column << "," << c.row << ")";
}

namespace {

// An empty list gives an empty string, which is how the tables below express "nothing selected".
std::string cellsText(const std::vector<BoardCell>& cells) {
  std::string s;
  for (const BoardCell& c : cells)
    s += "(" + std::to_string(c.column) + "," + std::to_string(c.row) + ")";
  return s;
}

// Writes a move as from-column, from-row, ">", to-column, to-row, then a space, so "30>10 " takes
// the star at (3,0) to (1,0). The digits have no separator, which stays readable only because both
// coordinates run from 0 to 9. Expected strings need the trailing space too.
std::string movesText(const std::vector<CellMove>& moves) {
  std::string s;
  for (const CellMove& m : moves) {
    s += std::to_string(m.from.column) + std::to_string(m.from.row) + ">" +
         std::to_string(m.to.column) + std::to_string(m.to.row) + " ";
  }
  return s;
}

// The bottom-left corner of a board (row 3 on top, row 0 at the bottom) where
// the 1s reach round a 2 in the middle, so breadth first, depth first and
// other neighbour orders all list them differently.
const BoardGrid kCorner = BoardGrid::fromRows({
    "11..",
    "121.",
    "111.",
    "213.",
});

}  // namespace

TEST(BoardRules, NeighboursComeAboveBelowLeftRight) {
  const BoardGrid plus = BoardGrid::fromRows({
      ".4.",
      "444",
      ".4.",
      "...",
  });
  // Every cell of the plus has kind 4, so only the visiting order can make this fail. Group order,
  // and with it the star index that scoring uses, builds on this order.
  EXPECT_EQ(cellsText(sameKindNeighbours(plus, {1, 2})), "(1,3)(1,1)(0,2)(2,2)");
  // On the board's edges only the cells that exist.
  BoardGrid full;
  for (auto& column : full.kind)
    for (int& k : column) k = 3;
  EXPECT_EQ(cellsText(sameKindNeighbours(full, {0, 9})), "(0,8)(1,9)");
  EXPECT_EQ(cellsText(sameKindNeighbours(full, {9, 0})), "(9,1)(8,0)");
  // A cell off the board has no neighbours, and neither does a hole: on an empty board all cells
  // hold the same 0, yet that must not count as a shared kind.
  EXPECT_TRUE(sameKindNeighbours(full, {10, 0}).empty());
  EXPECT_TRUE(sameKindNeighbours(BoardGrid(), {4, 4}).empty());
}

// From (1,1) the first ring is below, left, right, since the 2 above does not match. (1,0) adds
// nothing, (0,1) then adds (0,2), (2,1) adds (2,2), and (0,2) leads on to (0,3) and (1,3). A depth
// first walk would reach (0,2) before (2,1).
TEST(BoardRules, FloodGrowsTheGroupBreadthFirstInNeighbourOrder) {
  const struct {
    BoardCell start;
    const char* selection;
  } cases[] = {
      {{1, 1}, "(1,1)(1,0)(0,1)(2,1)(0,2)(2,2)(0,3)(1,3)"},
      {{0, 2}, "(0,2)(0,3)(0,1)(1,3)(1,1)(1,0)(2,1)(2,2)"},
      {{2, 2}, "(2,2)(2,1)(1,1)(1,0)(0,1)(0,2)(0,3)(1,3)"},
      // Lone stars: selected alone, never removable.
      {{0, 0}, "(0,0)"},
      {{1, 2}, "(1,2)"},
      {{2, 0}, "(2,0)"},
      // No star, no selection.
      {{3, 0}, ""},
      {{-1, 0}, ""},
  };
  for (const auto& c : cases) {
    const std::vector<BoardCell> group = floodGroup(kCorner, c.start);
    EXPECT_EQ(cellsText(group), c.selection) << "from " << c.start;
    // The threshold is two stars: a lone star is a valid selection but cannot be removed, and an
    // empty selection cannot either.
    EXPECT_EQ(isRemovableGroup(group.size()), group.size() >= 2);
  }
}

TEST(BoardRules, EndTestLooksForAnyPairOfOneKind) {
  const struct {
    const char* name;
    BoardGrid grid;
    bool goesOn;
  } cases[] = {
      {"empty board", BoardGrid(), false},
      {"one star", BoardGrid::fromRows({"3"}), false},
      {"diagonal only", BoardGrid::fromRows({"12", "21"}), false},
      {"vertical pair", BoardGrid::fromRows({"5", "5"}), true},
      {"pair on the right edge", BoardGrid::fromRows({"........44"}), true},
      {"pair in the top row",
       BoardGrid::fromRows({".........2", ".........1", "..........", "..........", "..........",
                            "..........", "..........", "..........", "..........", "........12"}),
       false},
      {"pair at the top right",
       BoardGrid::fromRows({"........22", "..........", "..........", "..........", "..........",
                            "..........", "..........", "..........", "..........", "1........."}),
       true},
      {"kinds beyond five group with their own value", BoardGrid::fromRows({"77"}), true},
  };
  for (const auto& c : cases) EXPECT_EQ(hasRemovableGroup(c.grid), c.goesOn) << c.name;

  // A full board in five colours with no two alike side by side.
  BoardGrid striped;
  // A step to the right changes the sum by 1 and a step up changes it by 2. Neither is a multiple
  // of 5, so no two touching cells share a kind.
  for (int col = 0; col < 10; ++col)
    for (int row = 0; row < 10; ++row) striped.kind[col][row] = 1 + (col + 2 * row) % 5;
  EXPECT_FALSE(hasRemovableGroup(striped));
  // Cell (4,4) held 1 + 12 % 5 = 3 and now takes the 5 of (4,5) above it, giving one vertical pair
  // on an otherwise pairless board.
  striped.kind[4][4] = striped.kind[4][5];
  EXPECT_TRUE(hasRemovableGroup(striped));
}

// Size decides first, and a tie goes to the group reached first when scanning column by column
// from the bottom. In the "22", "11", "33" board all three pairs tie and the 3s win, because (0,0)
// is scanned first.
TEST(BoardRules, BestGroupIsTheLargestRemovableOneFirstFromTheBottomLeft) {
  const struct {
    const char* name;
    BoardGrid grid;
    size_t size;
    BoardCell first;  // where the group starts (unused for an empty answer)
  } cases[] = {
      {"empty board", BoardGrid(), 0, {}},
      {"lone stars only", BoardGrid::fromRows({"12", "21"}), 0, {}},
      {"the larger group wins over the nearer", BoardGrid::fromRows({".333", "1133"}), 5, {1, 1}},
      {"a tie goes to the group met first column by column",
       BoardGrid::fromRows({"22", "11", "33"}),
       2,
       {0, 0}},
      {"equal groups: the one holding the bottom-left cell",
       BoardGrid::fromRows({"44", "14", "11"}),
       3,
       {0, 0}},
      {"stars of one colour apart are no group", BoardGrid::fromRows({"5.5", "232"}), 0, {}},
      {"the larger group further right",
       BoardGrid::fromRows({"1.....4444", "12....4444"}),
       8,
       {6, 0}},
  };
  for (const auto& c : cases) {
    const std::vector<BoardCell> best = bestGroup(c.grid);
    // Has to be fatal: front() below would be undefined on an empty vector if a group were
    // expected but none came back.
    ASSERT_EQ(best.size(), c.size) << c.name;
    if (best.empty()) continue;
    EXPECT_EQ(best.front(), c.first) << c.name;
    // The answer is the group a tap on its first cell selects.
    const std::vector<BoardCell> flood = floodGroup(c.grid, c.first);
    EXPECT_EQ(best, flood) << c.name;
  }
}

TEST(BoardRules, RemovalPaysTenIPlusFivePerStarAndTheSkillOnce) {
  const struct {
    int index;
    int plain;
    int withProp;
  } stars[] = {{0, 5, 5}, {1, 15, 16}, {2, 25, 27}, {3, 35, 38}, {9, 95, 104}, {99, 995, 1094}};
  // The star at index i pays 10i + 5, and with the prop i more on top: index 3 gives 35 and 38,
  // index 99 gives 995 and 1094.
  for (const auto& s : stars) {
    EXPECT_EQ(starScore(s.index, false), s.plain) << s.index;
    EXPECT_EQ(starScore(s.index, true), s.withProp) << s.index;
  }
  // Summing 10i + 5 for i from 0 to n - 1 gives 5n², so ten stars pay 500 and an empty group pays
  // 0.
  for (int n = 0; n <= 100; ++n) ASSERT_EQ(groupStarScore(n, false), 5 * n * n) << n;
  // The prop's extra is added star by star: 5 + 16 = 21 for two stars. Nine stars pay 405 plain
  // plus 0 + 1 + ... + 8 = 36, which is 441.
  EXPECT_EQ(groupStarScore(2, true), 21);
  EXPECT_EQ(groupStarScore(9, true), 5 + 16 + 27 + 38 + 49 + 60 + 71 + 82 + 93);
}

TEST(BoardRules, ComboSoundsRiseForTwelveStarsThenFallSilent) {
  // From 2 to 13 the sound number is the count less one, so 13 gives 12. Outside that span the
  // answer is 0.
  const int expected[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {13, 12}, {14, 0}, {100, 0}};
  for (const auto& e : expected) EXPECT_EQ(comboSoundNumber(e[0]), e[1]) << e[0];
}

TEST(BoardRules, GravityDropsEachStarOnceToTheNearestHole) {
  BoardGrid grid = BoardGrid::fromRows({
      ".5",
      "4.",
      ".3",
      "1.",
      "..",
  });
  const std::vector<CellMove> moves = applyGravity(grid);
  EXPECT_EQ(grid, BoardGrid::fromRows({"45", "13"}));
  // Within a column the lower star moves first. In column 0 the 1 leaves row 1 before the 4
  // arrives there from row 3, so replaying the list in order never lands on an occupied cell.
  EXPECT_EQ(movesText(moves), "01>00 03>01 12>10 14>11 ");

  BoardGrid settled = grid;
  // Settling a settled board must report no moves, or a caller replaying them would shift stars
  // that are already in place.
  EXPECT_TRUE(applyGravity(settled).empty());
  EXPECT_EQ(settled, grid);
}

// Each column shifts left by the number of empty columns before it. In the first case column 3 has
// two on its left and goes to 1, while column 5 has three and goes to 2, in a single move per star
// rather than one step per gap.
TEST(BoardRules, SeveralEmptyColumnsCloseInOneSettling) {
  const struct {
    const char* name;
    BoardGrid before;
    BoardGrid after;
    const char* moves;
  } cases[] = {
      {"two gaps of two and one", BoardGrid::fromRows({".....3", "2..1.3"}),
       BoardGrid::fromRows({"..3", "213"}), "30>10 50>20 51>21 "},
      {"first column empty", BoardGrid::fromRows({".4", ".4"}), BoardGrid::fromRows({"4", "4"}),
       "10>00 11>01 "},
      {"only the last column left", BoardGrid::fromRows({".........5"}), BoardGrid::fromRows({"5"}),
       "90>00 "},
      {"gap before the last column", BoardGrid::fromRows({"12345678.9"}),
       BoardGrid::fromRows({"123456789."}), "90>80 "},
      {"nothing to close", BoardGrid::fromRows({"12", "34"}), BoardGrid::fromRows({"12", "34"}),
       ""},
      {"empty board", BoardGrid(), BoardGrid(), ""},
  };
  for (const auto& c : cases) {
    BoardGrid grid = c.before;
    EXPECT_EQ(movesText(closeEmptyColumns(grid)), c.moves) << c.name;
    EXPECT_EQ(grid, c.after) << c.name << "\n" << grid.toText();
    // One call must close every gap, so no column is left to close, whether the board had several
    // gaps, none, or no stars at all.
    EXPECT_EQ(firstColumnToClose(grid), -1) << c.name;
  }
}

// Play random boards to their end the way the layer does: remove a group,
// let it fall, close the columns, replaying every move on an array of star
// ids as the layer replays them on its star pointers.
TEST(BoardRules, SettlingKeepsTheBoardCompactAndTheStarsInStep) {
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    engine::Random source(seed);
    BoardGrid grid;
    fillNewBoard(grid, source);
    int ids[10][10];
    // Remembers the kind each id was dealt and is not touched again, so a star that ends up in the
    // wrong cell shows as a mismatch with the grid.
    int kindOfId[100];
    for (int c = 0; c < 10; ++c) {
      for (int r = 0; r < 10; ++r) {
        ids[c][r] = c * 10 + r;
        kindOfId[c * 10 + r] = grid.kind[c][r];
      }
    }
    int removals = 0;
    // Ends by itself: each round removes at least two of at most 100 stars.
    while (hasRemovableGroup(grid)) {
      // The first removable group in column-major order.
      std::vector<BoardCell> group;
      // Both loops test the size, so the scan stops as soon as a group of two or more is held.
      // With the test on one loop only, a later cell would overwrite the group found.
      for (int c = 0; c < 10 && group.size() < 2; ++c)
        for (int r = 0; r < 10 && group.size() < 2; ++r) group = floodGroup(grid, {c, r});
      ASSERT_GE(group.size(), 2u);
      const int before = grid.starCount();
      removeCells(grid, group);
      // The removed ids must be cleared before the moves are replayed, since applyMoves only
      // carries out the listed moves and a removed star is in none of them.
      for (const BoardCell& cell : group) ids[cell.column][cell.row] = -1;
      // Gravity comes first and the columns close on its result. The inner call changes the grid
      // and returns its moves, which are then repeated on the ids, with -1 marking a vacated cell.
      applyMoves(ids, applyGravity(grid), -1);
      applyMoves(ids, closeEmptyColumns(grid), -1);
      ++removals;

      ASSERT_EQ(grid.starCount(), before - static_cast<int>(group.size()));
      bool columnEnded = false;
      for (int c = 0; c < 10; ++c) {
        bool holeBelow = false;
        for (int r = 0; r < 10; ++r) {
          const int k = grid.kind[c][r];
          // Once a hole is seen going up a column, any star above it means gravity left something
          // hanging.
          ASSERT_FALSE(k != 0 && holeBelow) << "hole under (" << c << "," << r << ") seed " << seed;
          holeBelow = holeBelow || k == 0;
          // The two arrays must agree on which cells are empty, and below on which star is where.
          // This catches a move that is missing from the list although the grid itself is right.
          ASSERT_EQ(ids[c][r] < 0, k == 0) << "seed " << seed;
          if (k != 0) {
            ASSERT_EQ(kindOfId[ids[c][r]], k) << "seed " << seed;
          }
        }
        // The bottom cell speaks for the whole column, because the loop above has just ruled out
        // stars over a hole.
        const bool empty = grid.kind[c][0] == 0;
        ASSERT_FALSE(!empty && columnEnded) << "gap before column " << c << " seed " << seed;
        columnEnded = columnEnded || empty;
      }
    }
    // Guards against an empty pass: a board without any pair would skip the loop and check
    // nothing.
    EXPECT_GT(removals, 0) << seed;
  }
}

TEST(BoardRules, EndOfBoardBonusTable) {
  // Indexed by stars left. From one star on it follows 2000 - 20(n - 1)², so 4 left gives 1820 and
  // 11 left gives 0. Beyond that the bonus stays at 0 instead of going negative.
  const int bonus[] = {2000, 2000, 1980, 1920, 1820, 1680, 1500, 1280, 1020, 720, 380, 0, 0, 0};
  for (int n = 0; n < 14; ++n) EXPECT_EQ(endOfBoardBonus(n), bonus[n]) << n << " stars left";
  EXPECT_EQ(endOfBoardBonus(100), 0);
  // The limit for the effect lies between the two neighbouring bonuses, 1500 for 6 stars left and
  // 1280 for 7.
  EXPECT_TRUE(showsClearBoardEffect(endOfBoardBonus(6)));
  EXPECT_FALSE(showsClearBoardEffect(endOfBoardBonus(7)));
}

TEST(BoardRules, EndOfBoardPlanCountsDownElevenStarsAndPaysTheTable) {
  for (int n = 0; n <= 14; ++n) {
    BoardGrid grid;
    // Stars spread over columns, so column-major order is not row order.
    for (int i = 0; i < n; ++i) grid.kind[i % 5][i / 5] = 1 + i % 5;
    const EndOfBoardPlan plan = planEndOfBoard(grid);
    ASSERT_EQ(static_cast<int>(plan.stars.size()), n);
    EXPECT_EQ(plan.bonus, endOfBoardBonus(n)) << n;
    for (int i = 0; i < n; ++i) {
      const EndStar& s = plan.stars[static_cast<size_t>(i)];
      // Star i counts down to 2000 - 20i², which is the bonus for i + 1 stars left. With 4 stars
      // the last one shows 1820, the amount then paid. Stars from index 11 on share one delay and
      // carry -1 in place of a countdown value.
      if (i < 11) {
        EXPECT_FLOAT_EQ(s.delay, 2.0f + 0.2f * i);
        EXPECT_EQ(s.countdown, 2000 - 20 * i * i);
      } else {
        EXPECT_FLOAT_EQ(s.delay, 4.1f);
        EXPECT_EQ(s.countdown, -1);
      }
    }
    if (n >= 1 && n <= 10) {
      EXPECT_FLOAT_EQ(plan.bonusDelay, 2.5f + 0.1f * (n - 1));
    }
  }
  const EndOfBoardPlan two = planEndOfBoard(BoardGrid::fromRows({"2.", "13"}));
  EXPECT_EQ(cellsText({two.stars[0].cell, two.stars[1].cell, two.stars[2].cell}),
            "(0,0)(0,1)(1,0)");
  EXPECT_FLOAT_EQ(planEndOfBoard(BoardGrid()).bonusDelay, 2.5f);
  // The countdown of the eleventh star reaches 0.
  EXPECT_EQ(rewardCountdown(10), 0);
}

// The order is the centre, then the row above, the row below and the centre's own row, with the
// middle cell before left and right in the first two. Cells off the board and holes are dropped
// from the list. A hole in the centre is left out as well but does not stop the blast, as the last
// case shows.
TEST(BoardRules, BombTakesTheStarThenAboveBelowAndTheSameRow) {
  BoardGrid full;
  for (auto& column : full.kind)
    for (int& k : column) k = 2;
  const BoardGrid holes = BoardGrid::fromRows({"1.3", "4.6", "78."});
  const struct {
    const char* name;
    const BoardGrid* grid;
    BoardCell centre;
    const char* block;
  } cases[] = {
      {"inside", &full, {5, 5}, "(5,5)(5,6)(4,6)(6,6)(5,4)(4,4)(6,4)(4,5)(6,5)"},
      {"corner", &full, {0, 0}, "(0,0)(0,1)(1,1)(1,0)"},
      {"top-right corner", &full, {9, 9}, "(9,9)(9,8)(8,8)(8,9)"},
      {"edge", &full, {0, 5}, "(0,5)(0,6)(1,6)(0,4)(1,4)(1,5)"},
      {"with holes", &holes, {1, 1}, "(0,2)(2,2)(1,0)(0,0)(0,1)(2,1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(cellsText(bombBlock(*c.grid, c.centre)), c.block) << c.name;
}

TEST(BoardRules, BrushRepaintsColumnsUpToTheirFirstHole) {
  const BoardGrid grid = BoardGrid::fromRows({"5..", "4.2", ".31", "123"});
  // In column 0 the hole at row 1 ends the run, so the 4 and 5 above it are not painted. Column 2
  // is filled up to row 2 and gives three cells.
  EXPECT_EQ(cellsText(brushCells(grid)), "(0,0)(1,0)(1,1)(2,0)(2,1)(2,2)");

  // The tutorial paints columns 0..6 in colour 1 and draws nothing.
  engine::Random source(5);
  const uint64_t state = source.state();
  for (int column = 0; column < 10; ++column)
    EXPECT_EQ(brushKind(column, 4, true, source), column <= 6 ? 1 : 4) << column;
  // An unchanged state proves that no number was drawn, which comparing the returned kinds alone
  // could not show.
  EXPECT_EQ(source.state(), state);

  engine::Random replay(5);
  for (int i = 0; i < 200; ++i) {
    // Outside the tutorial the column plays no part: each call takes one draw, truncated to a
    // whole number and capped at 5. An extra or missing draw would put the two generators out of
    // step for the remaining calls.
    ASSERT_EQ(brushKind(i % 10, 4, false, source),
              std::min(static_cast<int>(RANDOMVALUE(replay, 1.0f, 6.0f)), 5));
  }

  // The largest 32-bit draw rounds to RANDOMVALUE's upper bound: the 6 it
  // truncates to has no colour and is painted as 5.
  engine::Random top = seed_support::largestNext32();
  engine::Random topReplay = seed_support::largestNext32();
  ASSERT_EQ(static_cast<int>(RANDOMVALUE(topReplay, 1.0f, 6.0f)), 6);
  EXPECT_EQ(brushKind(0, 4, false, top), 5);
}

TEST(BoardRules, NewBoardDrawsKindThenDelayPerStarColumnByColumn) {
  engine::Random source(2024);
  engine::Random replay(2024);
  BoardGrid grid = BoardGrid::fromRows({"3", "3"});  // cells (0,0) and (0,1) already hold stars
  const std::vector<NewStar> stars = fillNewBoard(grid, source);
  ASSERT_EQ(stars.size(), 98u);
  EXPECT_EQ(stars[0].cell, (BoardCell{0, 2}));
  // Column 0 has only rows 2 to 9 free and supplies stars 0 to 7, so index 8 is the first star of
  // column 1.
  EXPECT_EQ(stars[8].cell, (BoardCell{1, 0}));
  EXPECT_EQ(stars.back().cell, (BoardCell{9, 9}));
  for (const NewStar& s : stars) {
    // lrand48 returns 0 to 2^31 - 1, so the quotient stays below 1 and u * 5 + 1 truncates to 1 to
    // 5. Kind must be drawn before delay for each star, and occupied cells must draw nothing, or
    // the replay falls out of step.
    const double kindU = static_cast<double>(replay.lrand48()) / 2147483648.0;
    const double delayU = static_cast<double>(replay.lrand48()) / 2147483648.0;
    ASSERT_EQ(s.kind, static_cast<int>(kindU * 5 + 1));
    ASSERT_FLOAT_EQ(s.delay, 0.1f + 0.3f * static_cast<float>(delayU));
    ASSERT_EQ(grid.at(s.cell), s.kind);
  }
  EXPECT_EQ(grid.kind[0][0], 3);
  EXPECT_EQ(grid.starCount(), 100);
}

TEST(BoardRules, UniformDrawsCoverTheirRangeAndNeverPassIt) {
  engine::Random source(77);
  int kinds[7] = {};
  int indices[10] = {};
  for (int i = 0; i < 20000; ++i) {
    const int k = uniformKind(source);
    // The range checks are fatal and come before the counting, so an out-of-range value never
    // indexes the arrays.
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 5);
    ++kinds[k];
    const int index = uniformAttachmentIndex(source);
    ASSERT_GE(index, 0);
    ASSERT_LE(index, 8);
    ++indices[index];
    const float delay = dropDelay(source);
    ASSERT_GE(delay, 0.1f);
    ASSERT_LT(delay, 0.4f);
  }
  // An even spread of 20000 draws gives 4000 for each of 5 kinds and about 2222 for each of 9
  // indices. The bounds sit well below that, and the fixed seed makes the counts repeatable.
  for (int k = 1; k <= 5; ++k) EXPECT_GT(kinds[k], 3500) << k;
  for (int i = 0; i <= 8; ++i) EXPECT_GT(indices[i], 1800) << i;

  // The largest draw stays below the next value: kind 5, index 8, never 6 or 9.
  engine::Random high = seed_support::largestLrand48();
  EXPECT_EQ(uniformKind(high), 5);
  // The generator is set up again because the previous call has already used the extreme draw.
  high = seed_support::largestLrand48();
  EXPECT_EQ(uniformAttachmentIndex(high), 8);
  EXPECT_FLOAT_EQ(dropDuration(850.0f), 1.0f);
}

TEST(BoardRules, HeroAttachmentsByHero) {
  // These heroes bring no attachment, and they must leave the generator untouched so that later
  // draws do not depend on having asked.
  for (int hero : {0, 1, 2, 6, 7, 8, 9}) {
    engine::Random source(3);
    const uint64_t state = source.state();
    EXPECT_TRUE(drawHeroAttachments(RoleTables::heroPower(hero).attachment, source).empty())
        << hero;
    EXPECT_EQ(source.state(), state) << "hero " << hero << " must draw nothing";
  }
  bool coinCounts[4] = {};
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    for (int hero : {3, 4, 5}) {
      engine::Random source(seed);
      engine::Random replay(seed);
      const std::vector<AttachmentDraw> draws =
          drawHeroAttachments(RoleTables::heroPower(hero).attachment, source);
      // Only hero 5 draws a count, and does so before any cell. The range 1 to 3 truncates to 1 or
      // 2. Heroes 3 and 4 go straight to the column draw, so a count draw for them would shift the
      // replay.
      const int expectedCount = hero == 5 ? static_cast<int>(RANDOMVALUE(replay, 1.0f, 3.0f)) : 1;
      ASSERT_EQ(static_cast<int>(draws.size()), expectedCount);
      if (hero == 5) coinCounts[draws.size()] = true;
      for (const AttachmentDraw& d : draws) {
        EXPECT_EQ(d.attachment, hero == 5   ? StarAttachment::Coin
                                : hero == 4 ? StarAttachment::Heart
                                            : StarAttachment::Hammer);
        // Column first, then row, each 0..8: never the last column or the top row.
        ASSERT_EQ(d.cell.column, uniformAttachmentIndex(replay));
        ASSERT_EQ(d.cell.row, uniformAttachmentIndex(replay));
      }
    }
  }
  // Both counts have to turn up over the 400 seeds, or a fixed count could go unnoticed.
  EXPECT_TRUE(coinCounts[1]);
  EXPECT_TRUE(coinCounts[2]);

  // The largest 32-bit draw rounds to RANDOMVALUE's upper bound: hero 5 still
  // brings two coins, not three.
  engine::Random topReplay = seed_support::largestNext32();
  ASSERT_EQ(static_cast<int>(RANDOMVALUE(topReplay, 1.0f, 3.0f)), 3);
  engine::Random top = seed_support::largestNext32();
  EXPECT_EQ(drawHeroAttachments(RoleTables::heroPower(5).attachment, top).size(), 2u);
}

TEST(BoardRules, TeachingBoardTakesTheKindsInCellOrder) {
  std::vector<int> kinds;
  for (int i = 0; i < 100; ++i) kinds.push_back(1 + i % 5);
  engine::Random source(1);
  BoardGrid grid;
  // Kind i lands in column i / 10, row i % 10: entry 9 fills the top of column 0 with 5 and entry
  // 10 starts column 1 with 1.
  EXPECT_EQ(fillFromKinds(grid, kinds, source).size(), 100u);
  EXPECT_EQ(grid.kind[0][0], 1);
  EXPECT_EQ(grid.kind[0][9], 5);
  EXPECT_EQ(grid.kind[1][0], 1);
  EXPECT_EQ(grid.kind[9][9], 5);

  // Too few kinds: the rest of the board stays empty.
  BoardGrid partial = BoardGrid::fromRows({"4"});
  const std::vector<NewStar> placed = fillFromKinds(partial, {2, 3, 5}, source);
  ASSERT_EQ(placed.size(), 3u);
  // The bottom row is the last line of the text and has no newline after it, so the final ten
  // characters are row 0. The 4 that was already there keeps its place and uses up no entry of the
  // list.
  EXPECT_EQ(partial.toText().substr(partial.toText().size() - 10), "4.........");
  EXPECT_EQ(cellsText({placed[0].cell, placed[1].cell, placed[2].cell}), "(0,1)(0,2)(0,3)");
  EXPECT_EQ(partial.starCount(), 4);
}

TEST(BoardRules, GridPictureRoundTrips) {
  // Spaces around a row are ignored and a blank string counts as no row, so "1.2" is row 1,
  // directly above "345".
  const BoardGrid grid = BoardGrid::fromRows({"  1.2  ", "", "345"});
  EXPECT_EQ(grid.kind[0][1], 1);
  EXPECT_EQ(grid.kind[2][1], 2);
  EXPECT_EQ(grid.kind[2][0], 5);
  BoardGrid back;
  ASSERT_TRUE(BoardGrid::parse(grid.toText(), &back));
  EXPECT_EQ(back, grid);
  BoardGrid unchanged = grid;
  // Eleven columns, an unknown character and eleven rows are each refused, and a refused picture
  // must leave the target board as it was.
  EXPECT_FALSE(BoardGrid::parse("12345678901", &unchanged));
  EXPECT_FALSE(BoardGrid::parse("1x", &unchanged));
  std::string elevenRows;
  for (int i = 0; i < 11; ++i) elevenRows += "1\n";
  EXPECT_FALSE(BoardGrid::parse(elevenRows, &unchanged));
  EXPECT_EQ(unchanged, grid);
  BoardGrid odd;
  odd.kind[3][3] = 12;
  // Each text line is ten cells plus a newline, 11 characters, and row 9 comes first, so row 3 is
  // preceded by six lines. A kind that does not fit one digit is shown as '?'.
  EXPECT_EQ(odd.toText()[6 * 11 + 3], '?');
}
