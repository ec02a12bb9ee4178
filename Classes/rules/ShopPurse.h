// ShopPurse: the player's coins, `TWCoinNum`. Every payment (the shops, the
// lottery box, the revive) goes through pay: a purchase is paid only when the
// coins cover the price, and then the coins left and whatever the purchase
// stores are written in one store transaction, so the store never holds the
// one without the other; the coins left are shown through the display the
// main scene installs (`showCoinsWith`), none before one is.
// Every credit (a game's payout, the series and mission rewards) goes
// through credit, which returns the new balance for the caller to show.
#pragma once

#include <functional>

namespace ShopPurse {

enum class Paid {
  Yes,    // paid and stored
  Short,  // the coins do not cover the price; nothing changed
  Failed  // the store refused the transaction; nothing changed
};

// The coins held. A negative count (a damaged store) is logged and holds nothing.
int coinsHeld();

// Pays `price` and, in the same transaction, runs `alsoStore` (the saves of
// what was bought).
Paid pay(int price, const std::function<void()>& alsoStore);

// Adds `coins` to the stored coins (read within the store's range for counts)
// and returns the new balance. Inside the caller's transaction when the
// credit belongs with other values.
int credit(int coins);

// Where a paid purchase shows the coins left (the main scene's coin label);
// nullptr shows nothing.
void showCoinsWith(void (*show)(int coins));

}  // namespace ShopPurse
