// BoardRules: the rules of the star board as plain functions over BoardGrid:
// groups and their selection order, gravity, closing of empty columns, the end
// test, the scores of a removal and the end-of-board bonus, the bomb's block,
// the brush's colours, and the random draws of a new board. The board layer
// calls these and animates what they return; tests and the headless driver
// call them directly. No engine beyond its random generator.
//
// Random numbers: u = lrand48() / 2^31 (in double, so u < 1 and a uniform kind
// is never 6), and RANDOMVALUE where the game uses a float range.
#pragma once

#include <cstddef>
#include <vector>

#include "board/BoardGeometry.h"
#include "board/BoardGrid.h"

namespace engine {
class Random;
}

namespace BoardRules {

constexpr int kKindCount = 5;     // colours 1..5
constexpr int kMinGroupSize = 2;  // a lone star is never removed

// ---- Selection -------------------------------------------------------------

// The same-kind stars beside cell, in the order the selection grows by: above,
// below, left, right. Empty cells are skipped; an empty cell has no neighbours.
std::vector<BoardCell> sameKindNeighbours(const BoardGrid& grid, BoardCell cell);

// The 4-connected group of start's kind, start first, then breadth first in
// the order sameKindNeighbours finds them. This order is the order of the
// removal animation and of the per-star scores. A lone star gives a group of
// one (selected but not removable); an empty cell gives an empty group.
std::vector<BoardCell> floodGroup(const BoardGrid& grid, BoardCell start);

inline bool isRemovableGroup(size_t groupSize) {
  return groupSize >= static_cast<size_t>(kMinGroupSize);
}

// The board goes on while some star has a same-kind neighbour.
bool hasRemovableGroup(const BoardGrid& grid);

// The removable group that scores most now: the largest (a group of n pays
// 5*n^2 and the hero's bonus is the same for every group), on a tie the one
// whose first cell comes first column by column from the bottom left. Its
// cells in floodGroup's order from that first cell; empty when no group is left.
std::vector<BoardCell> bestGroup(const BoardGrid& grid);

// ---- Removal scores ----------------------------------------------------------

// The i-th removed star of a group (from 0) flies 10*i + 5 to the score, so a
// group of n pays 5*n^2; the score prop pays each number 1.1 times, truncated.
int starScore(int index, bool scoreBonus);
int groupStarScore(int groupSize, bool scoreBonus);

// The skill bonus paid once per removal (RoleTables::skillScoreBonus), the
// attack it sends (RoleTables::heroAttackDamage) and the HUD's promise
// (LevelTables::expectedScore) are the hero's and the level's rules.

// The removal sound of the k-th call (k = star index + 2): "combo_sound%d.mp3"
// numbers 1..12 for k = 2..13; 0 (silent) otherwise.
int comboSoundNumber(int k);

// ---- Settling ------------------------------------------------------------------

struct CellMove {
  BoardCell from;
  BoardCell to;
};

// Empties the cells (a removed group, a bomb block). Cells off the board are ignored.
void removeCells(BoardGrid& grid, const std::vector<BoardCell>& cells);

// Gravity: every column from the left, every empty cell from the bottom up
// takes the nearest star above it. Each star moves at most once, straight to
// its final cell; the moves come in that scan order.
std::vector<CellMove> applyGravity(BoardGrid& grid);

// The first column 0..8 whose bottom cell is empty while the next column's is
// not, or -1: the next gap to close.
int firstColumnToClose(const BoardGrid& grid);

// While there is a gap, every column right of it moves one to the left (all
// ten rows) and column 9 is emptied, so any number of empty columns close in
// one settling. Returns one move per star that changed column, from its cell
// before to its cell after, ordered by the cell before (column, then row).
std::vector<CellMove> closeEmptyColumns(BoardGrid& grid);

// Replays moves on any 10 x 10 array indexed [column][row] (the layer's star
// pointers), in order: cells[to] = cells[from], cells[from] = empty. The moves
// of applyGravity and of closeEmptyColumns each replay correctly in the order given.
template <typename T>
void applyMoves(T (&cells)[BoardGrid::kColumns][BoardGrid::kRows],
                const std::vector<CellMove>& moves, T empty) {
  for (const CellMove& m : moves) {
    cells[m.to.column][m.to.row] = cells[m.from.column][m.from.row];
    cells[m.from.column][m.from.row] = empty;
  }
}

// ---- End of board --------------------------------------------------------------

constexpr int kFullBonus = 2000;
constexpr int kCountedStars = 11;  // stars that burst with the countdown
constexpr int kClearBoardEffectBonus = 1500;

// The reward label's value as the i-th remaining star (from 0) bursts: 2000 - 20*i^2.
int rewardCountdown(int index);

// Bonus for n stars left: 2000 for none or one, 2000 - 20*(n-1)^2 up to ten,
// nothing for eleven or more.
int endOfBoardBonus(int starsLeft);

// A bonus this large (six stars or fewer) also shows the clear-board effect.
inline bool showsClearBoardEffect(int bonus) { return bonus >= kClearBoardEffectBonus; }

struct EndStar {
  BoardCell cell;
  float delay;    // seconds from the end test to the star's burst animation
  int countdown;  // reward label value it shows, or -1 for a silent late burst
};

struct EndOfBoardPlan {
  std::vector<EndStar> stars;  // column by column, each from the bottom up
  int bonus = 0;               // 0: no bonus is paid
  float bonusDelay = 0.0f;     // when the bonus starts to fly, if paid
};

// How the remaining stars go once the board is over: the first eleven burst
// at 2.0 + 0.2*i s counting the label down, the rest together at 4.1 s; the
// bonus flies at 2.5 + 0.1*m s with m = (counted stars - 1), 0 for an empty board.
EndOfBoardPlan planEndOfBoard(const BoardGrid& grid);

// ---- Props -----------------------------------------------------------------------

// The bomb's 3 x 3 block around centre, in the order it is removed: centre;
// row above: same column, left, right; row below: same column, left, right;
// same row: left, right. Off-board and empty cells are skipped.
std::vector<BoardCell> bombBlock(const BoardGrid& grid, BoardCell centre);

// The brush's new kind for a star: in the tutorial columns 0..6 become colour 1
// and the rest keep theirs (no draw); otherwise trunc(RANDOMVALUE(1, 6)).
// That draw is 6, a kind the board has no colour for, about once in 2^25
// draws; it is taken as 5.
int brushKind(int column, int currentKind, bool tutorial, engine::Random& source);

// The stars the brush repaints, in its order: each column from the bottom up
// to its first empty cell.
std::vector<BoardCell> brushCells(const BoardGrid& grid);

// ---- Board generation ------------------------------------------------------------
// u is the generator's uniform draw in [0, 1), Random::unit.

// trunc(u*5 + 1): 1..5, each equally likely.
int uniformKind(engine::Random& source);
// trunc(u*9): 0..8, the column or row of a hero's attachment.
int uniformAttachmentIndex(engine::Random& source);
// A new star waits 0.1 + 0.3*u s before it drops.
float dropDelay(engine::Random& source);
// and drops at 850 points per second.
float dropDuration(float distance);

struct NewStar {
  BoardCell cell;
  int kind;
  float delay;
};

// Fills every empty cell, column by column and each from the bottom up, with
// a uniform kind; each star draws its kind, then its drop delay. Returns the
// stars placed in that order.
std::vector<NewStar> fillNewBoard(BoardGrid& grid, engine::Random& source);

// The teaching board: the k-th empty cell in the same order takes kinds[k]
// and draws a drop delay. With fewer kinds than empty cells the rest stay
// empty; extra kinds are unused.
std::vector<NewStar> fillFromKinds(BoardGrid& grid, const std::vector<int>& kinds,
                                   engine::Random& source);

enum class StarAttachment { Coin, Heart, Hammer };

// What a hero brings to every new board (RoleTables::heroPower says which
// hero brings what).
enum class HeroAttachment { None, Hammer, Heart, Coins };

struct AttachmentDraw {
  StarAttachment attachment;
  BoardCell cell;
};

// What the hero in play brings to a new board (its HeroAttachment), drawn
// after the kinds: coins, one or two (trunc(RANDOMVALUE(1, 3)) of them, the
// rare 3 taken as 2), a heart, a hammer, or nothing (hero 5, 4, 3, the rest). Each draws its
// column, then its row, from 0..8: the last column and the top row never carry
// one. Two coins may fall on one star.
std::vector<AttachmentDraw> drawHeroAttachments(HeroAttachment brought, engine::Random& source);

// ---- Geometry ------------------------------------------------------------------

// Cell centres in the board picture: a 45-point margin and a 1-point gap
// (BoardGeometry), for the star picture's size.
inline float cellCentreX(int column, float starWidth) {
  return static_cast<float>(BoardGeometry::kMargin) +
         column * (starWidth + static_cast<float>(BoardGeometry::kGap));
}
inline float cellCentreY(int row, float starHeight) {
  return static_cast<float>(BoardGeometry::kMargin) +
         row * (starHeight + static_cast<float>(BoardGeometry::kGap));
}

}  // namespace BoardRules
