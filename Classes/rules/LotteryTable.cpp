/*
 * Turns one draw into a prize by walking rows of cumulative upper bounds, and then looks that
 * prize up again by its number. propForResult and heroForResult both go through prizeFor, whose
 * range check makes them answer 0 for a number such as kNoResult. gameCountAfterPrize reads no
 * table and works only on the count it is given.
 */
#include "rules/LotteryTable.h"

#include <cmath>

#include "engine/Log.h"

namespace LotteryTable {

// Chances: 35, 16, 20, 11, 15 % for the props; 1, 0.6, 0.4, 0.4, 0.4, 0.2 %
// for heroes 3..8. The odd bounds (98.6, 99.4, 99.8) are their nearest floats.
const std::array<LotteryPrize, kPrizeCount> prizeTable = {{
    {1, 35.0f, 1, 0, "ui_lottery_prop_1.png"},
    {2, 51.0f, 2, 0, "ui_lottery_prop_2.png"},
    {3, 71.0f, 3, 0, "ui_lottery_prop_3.png"},
    {4, 82.0f, 4, 0, "ui_lottery_prop_4.png"},
    {5, 97.0f, 5, 0, "ui_lottery_prop_5.png"},
    {6, 98.0f, 0, 3, "ui_lottery_people3.png"},
    {7, 98.6f, 0, 4, "ui_lottery_people4.png"},
    {8, 99.0f, 0, 5, "ui_lottery_people5.png"},
    {9, 99.4f, 0, 6, "ui_lottery_people6.png"},
    {10, 99.8f, 0, 7, "ui_lottery_people7.png"},
    {11, 100.0f, 0, 8, "ui_lottery_people8.png"},
}};

int drawLottery(float u) {
  if (std::isnan(u)) {
    engine::log("[LotteryTable] draw is not a number; the first prize is given");
    return prizeTable.front().result;
  }
  // The first match wins, so the rows must stay in rising order: 51.5 fails 35 and 51, then stops
  // at 71, which is prize 3.
  for (const LotteryPrize& prize : prizeTable) {
    if (u <= prize.upperBound) return prize.result;
  }
  return prizeTable.back().result;
}

const LotteryPrize* prizeFor(int result) {
  if (result < 1 || result > kPrizeCount) return nullptr;
  return &prizeTable[static_cast<size_t>(result - 1)];
}

int propForResult(int result) {
  const LotteryPrize* prize = prizeFor(result);
  return prize ? prize->prop : 0;
}

int heroForResult(int result) {
  const LotteryPrize* prize = prizeFor(result);
  return prize ? prize->hero : 0;
}

int gameCountAfterPrize(int count, int perGameLimit, bool continuedGame) {
  if (continuedGame || count >= perGameLimit) return count;
  // A negative count is taken as 0, so -3 becomes 1.
  return count < 0 ? 1 : count + 1;
}

}  // namespace LotteryTable
