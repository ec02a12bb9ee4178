// ShopTables: the number rules of the hero shop and the prop shop as plain
// functions (no engine): the prop prices and stocks, paging the hero cards,
// the level pips and level numbers of a card, and the charge of a purchase.
// The hero prices, upgrade prices and figures are RoleTables'.
#pragma once

#include <string>

namespace ShopTables {

// ---- Prop shop --------------------------------------------------------------

// Props 1..5 are stocked (magic star, bomb, brush, score bonus, life bonus);
// prop 6 is the lottery box, opened at once.
constexpr int kPropCount = 6;
constexpr int kStockedPropCount = 5;
constexpr int kLotteryBoxProp = 6;

// Price in coins of prop 1..6 (300, 800, 400, 1200, 1000, 500); 0 otherwise.
int propPrice(int prop);
// Price in coins of the game-over screen's revive (free for hero 7).
constexpr int kRevivePrice = 1000;
// Whether prop n has a stored stock ("TWProp<n>Num"): props 1..5, not the
// lottery box nor anything else.
bool isStockedProp(int prop);
// "prop<n>_desc" for props 1..6, "" otherwise.
std::string propDescriptionKey(int prop);
// The most a stock holds: the store's bound for counts (kUserDataCountMax).
constexpr int kStockMax = 1000000000;
// Whether buying one adds to the stock: only below kStockMax. A full stock is
// not charged for a prop it cannot take.
bool stockTakesOneMore(int stock);
// The stock after buying one: stock + 1, a negative stock (a damaged store)
// counting as 0, never above kStockMax.
int stockAfterPurchase(int stock);

// ---- Hero cards -------------------------------------------------------------

constexpr int kHeroCount = 8;
// A touch pages only when it ends strictly more than this far to the side.
constexpr float kSwipeDistance = 50.0f;

// The paging direction of a touch that moved dx points to the right: 0 (no
// page) for |dx| <= 50, else dx itself (a swipe to the right goes back).
float swipeDirection(float dx);
// The hero shown after turning the page from hero: direction >= 0 goes back,
// below 0 goes on, 1 and 8 wrapping round. An id outside 1..8 counts as 1.
int pageAfter(int hero, float direction);

constexpr int kLevelPips = 5;
// Pip i (0..4) of a card at level L is lit while (L - 1) mod 5 >= i: level 1
// lights one, 5 all five, 6 one again. Levels below 1 light one.
bool pipLit(int level, int pip);

// The level a card works with: the stored level kept within 1..maxLevel.
// Returns the stored level itself when it is in range.
int cardLevel(int storedLevel, int maxLevel);
// The two level numbers beside the button: now (at most the maximum) and
// next (L + 1 below the maximum, else the maximum).
int levelNowShown(int level, int maxLevel);
int levelNextShown(int level, int maxLevel);
bool isMaxLevel(int level, int maxLevel);

// ---- Paying ------------------------------------------------------------------

// A purchase at a price with the coins held: paid when coins - price is not
// negative. A negative price or coin count (a damaged store) is never paid.
struct Charge {
  bool paid = false;
  int coinsAfter = 0;  // the coins held afterwards (unchanged when not paid)
};
Charge charge(int coins, int price);

}  // namespace ShopTables
