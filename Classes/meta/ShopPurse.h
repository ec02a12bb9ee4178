// ShopPurse: paying in the shops. The coins held are read from `TWCoinNum`;
// a purchase is paid only when the coins cover the price, and then the coins
// left and whatever the purchase stores are written in one store transaction,
// so the store never holds the one without the other. The main scene's coin
// label shows the coins left.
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

}  // namespace ShopPurse
