/*
 * Pays the login series one day at a time. The stored day count doubles as the zero-based slot of
 * the next reward, and a separate flag blocks a second take on the same day.
 */
#include "meta/SeriesRules.h"

#include "engine/Log.h"
#include "frame/UserDataStore.h"
#include "rules/ShopPurse.h"

namespace SeriesRules {

namespace {
constexpr int kCoins[kSeriesDays] = {188, 288, 388, 488, 588, 688, 888};
}  // namespace

int seriesCoins(int day) { return (day >= 1 && day <= kSeriesDays) ? kCoins[day - 1] : 0; }

int offeredSlot(int storedDay) {
  return (storedDay >= 0 && storedDay < kSeriesDays) ? storedDay : 0;
}

bool isSeriesRewardDue() { return readUserData(UserKey::GetReward) == 0; }

int readSeriesSlot() {
  const int stored = readUserDataRaw(UserKey::Day);
  // A stored 7 becomes slot 0, so the next take pays 188 and stores 1.
  const int slot = offeredSlot(stored);
  if (slot != stored) {
    if (stored != kSeriesDays)
      engine::log("series: TWDay holds %d, outside 0..%d; the series starts again", stored,
                  kSeriesDays);
    saveUserData(UserKey::Day, slot);
  }
  return slot;
}

SeriesTake takeSeriesReward() {
  SeriesTake take;
  take.coinTotal = readUserData(UserKey::CoinNum);
  if (!isSeriesRewardDue()) {
    // Only computed, not written back, since a take that pays nothing must leave the store alone.
    take.slot = offeredSlot(readUserDataRaw(UserKey::Day));
    return take;
  }
  take.slot = readSeriesSlot();

  take.coins = seriesCoins(take.slot + 1);
  UserDataTransaction paying;
  const int balance = ShopPurse::credit(take.coins);
  saveUserData(UserKey::Day, take.slot + 1);
  saveUserData(UserKey::GetReward, 1);
  take.paid = paying.commitOrDiscard();
  if (take.paid) {
    // On a refusal coinTotal keeps the count read at the start, before the credit.
    take.coinTotal = balance;
  } else {
    engine::log("series: the reward of day %d could not be stored; it is not paid and stays due",
                take.slot + 1);
    take.refused = true;
    take.coins = 0;
  }
  return take;
}

}  // namespace SeriesRules
