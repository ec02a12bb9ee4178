// LotteryTable: the prize table of the treasure box and its draw, as plain
// data and plain functions (no engine). Eleven prizes: the five props, then
// heroes 3 to 8 for one game. A draw takes one number u in [0, 100] and gives
// the first row whose upper bound u does not exceed; the bounds are kept as
// 32-bit floats, exactly as the game always compared them, so 35 itself is a
// magic star and the next float above 35 already a bomb.
#pragma once

#include <array>

namespace LotteryTable {

constexpr int kPrizeCount = 11;
// The prize number of a layer that has not drawn yet.
constexpr int kNoResult = -1;

struct LotteryPrize {
  int result;           // 1..11
  float upperBound;     // inclusive
  int prop;             // prop 1..5 the prize adds one of, 0 for a hero
  int hero;             // hero 3..8 the prize lends for one game, 0 for a prop
  const char* picture;  // frame of "ui_lottery.plist" shown on the prize card
};

// Row [result - 1]; the bounds rise to exactly 100.
extern const std::array<LotteryPrize, kPrizeCount> prizeTable;

// The prize number for a draw u (the game draws u = RANDOMVALUE(0, 100)).
// u below 0 counts as the first row, above 100 as the last; a NaN, which no
// draw can give, is logged and counts as the first row (the commonest prize).
int drawLottery(float u);

// The row of a prize number 1..11, or null for anything else.
const LotteryPrize* prizeFor(int result);
// Prop 1..5 of a prize, 0 for a hero or an unknown number.
int propForResult(int result);
// Hero 3..8 of a prize (result - 3), 0 for a prop or an unknown number.
int heroForResult(int result);

// A board prop won in the game's box (it opens before play, so nothing of
// this visit is spent yet): this game's count of it afterwards. A game uses
// at most perGameLimit (five) of a prop. A new game took min(stock, five) at
// its start, so the prize adds one up to five. A continued game's count is
// what its save left, after uses that are not known any more, so the prize
// only goes to the stock. A count is never lowered. The HUD's badge shows
// this count, so it never promises a prop the game refuses.
int gameCountAfterPrize(int count, int perGameLimit, bool continuedGame);

}  // namespace LotteryTable
