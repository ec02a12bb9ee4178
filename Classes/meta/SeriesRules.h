// SeriesRules: the seven-day login series, as plain data and plain functions,
// and the store operations of the series screen.
//
// "TWDay" (0..7) counts the days of the current series already paid and
// "TWGetReward" is 1 once today's reward was taken; the day rollover clears
// the second on a new day and the first after a gap. Day n of the series pays
// 188, 288, 388, 488, 588, 688 or 888 coins.
#pragma once

namespace SeriesRules {

constexpr int kSeriesDays = 7;

// The coins of day n = 1..7 of the series, 0 for another n.
int seriesCoins(int day);

// The slot the series screen offers for a stored TWDay: a finished week (7)
// starts again at 0; a value below 0 or above 7 (a damaged store) does too.
int offeredSlot(int storedDay);

// ---- The store ---------------------------------------------------------------

// Today's reward is still due (TWGetReward reads 0).
bool isSeriesRewardDue();

// The slot the series screen shows as today's (0..6), read from TWDay; a
// finished week or a damaged value is stored back as 0 (logged when damaged).
int readSeriesSlot();

struct SeriesTake {
  bool paid = false;
  bool refused = false;  // due, but the store could not take it now
  int slot = 0;          // today's slot 0..6
  int coins = 0;         // paid
  int coinTotal = 0;     // stored coins afterwards
};

// Pays today's reward: the coins, TWDay + 1 and TWGetReward = 1 reach the
// store in one transaction. Nothing is paid when today's reward was already
// taken (a second take, or a second screen over a first), and then nothing
// is stored either. A reward stands only once it is on disk: when the store
// cannot write it now (a full disk, a file locked by another program), it is
// refused whole, in memory too, so it is neither shown nor stored later and
// stays due.
SeriesTake takeSeriesReward();

}  // namespace SeriesRules
