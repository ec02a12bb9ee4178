#include "rules/ShopPurse.h"

#include <algorithm>

#include "engine/Log.h"
#include "frame/GameHelpers.h"
#include "frame/UserDataStore.h"
#include "rules/ShopTables.h"

namespace ShopPurse {

namespace {
void (*coinsShown)(int) = nullptr;
}  // namespace

void showCoinsWith(void (*show)(int coins)) { coinsShown = show; }

int coinsHeld() {
  const int coins = readUserDataRaw(UserKey::CoinNum);
  if (coins < 0) {
    engine::log("ShopPurse: the stored coin count %d is negative; nothing can be bought", coins);
    return 0;
  }
  return std::min(coins, kUserDataCountMax);
}

Paid pay(int price, const std::function<void()>& alsoStore) {
  const ShopTables::Charge c = ShopTables::charge(coinsHeld(), price);
  if (!c.paid) return Paid::Short;
  UserDataTransaction purchase;
  saveUserData(UserKey::CoinNum, c.coinsAfter);
  if (alsoStore) alsoStore();
  // A purchase stands only once it is on disk: otherwise nothing is bought,
  // in memory either, and the player still has the coins.
  if (!purchase.commitOrDiscard()) {
    engine::log("ShopPurse: a purchase of %d coins was not stored; nothing was bought", price);
    return Paid::Failed;
  }
  if (coinsShown) coinsShown(c.coinsAfter);
  return Paid::Yes;
}

int credit(int coins) {
  // Read within its range, so the sum of the two never overflows.
  const int balance = saturatingAdd(readUserData(UserKey::CoinNum), coins);
  saveUserData(UserKey::CoinNum, balance);
  return balance;
}

}  // namespace ShopPurse
