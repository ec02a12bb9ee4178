/*
 * Holds the shops' arithmetic without any state: each function answers from its arguments and the
 * constants, and saving the result is left to the caller.
 */
#include "rules/ShopTables.h"

#include <algorithm>
#include <array>

#include "frame/UserDataStore.h"

namespace ShopTables {

namespace {

constexpr std::array<int, kPropCount> kPropPrice = {300, 800, 400, 1200, 1000, 500};

bool isProp(int prop) { return prop >= 1 && prop <= kPropCount; }

}  // namespace

int propPrice(int prop) { return isProp(prop) ? kPropPrice[static_cast<size_t>(prop - 1)] : 0; }

bool isStockedProp(int prop) { return prop >= 1 && prop <= kStockedPropCount; }

std::string propDescriptionKey(int prop) {
  if (!isProp(prop)) return std::string();
  return "prop" + std::to_string(prop) + "_desc";
}

static_assert(kStockMax == kUserDataCountMax, "a stock holds what the store reads");

bool stockTakesOneMore(int stock) { return stock < kStockMax; }

int stockAfterPurchase(int stock) {
  if (stock < 0) return 1;
  if (stock >= kStockMax) return kStockMax;
  return stock + 1;
}

float swipeDirection(float dx) {
  // Strictly more than 50 either way; NaN never pages.
  if (dx > kSwipeDistance || dx < -kSwipeDistance) return dx;
  return 0.0f;
}

int pageAfter(int hero, float direction) {
  if (hero < 1 || hero > kHeroCount) hero = 1;
  // A direction of 0 goes back a page here, so swipeDirection's 0, meaning no page, must be tested
  // before calling.
  const int next = direction >= 0.0f ? hero - 1 : hero + 1;
  if (next < 1) return kHeroCount;
  if (next > kHeroCount) return 1;
  return next;
}

// Level 7 gives 6 % 5 = 1, so pips 0 and 1 are lit.
bool pipLit(int level, int pip) { return (std::max(level, 1) - 1) % kLevelPips >= pip; }

int cardLevel(int storedLevel, int maxLevel) {
  // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when its
  // bounds cross.
  return std::clamp(storedLevel, 1, std::max(maxLevel, 1));
}

int levelNowShown(int level, int maxLevel) { return std::min(level, maxLevel); }

int levelNextShown(int level, int maxLevel) { return level < maxLevel ? level + 1 : maxLevel; }

bool isMaxLevel(int level, int maxLevel) { return level >= maxLevel; }

Charge charge(int coins, int price) {
  Charge c;
  c.coinsAfter = coins;
  // The sign tests come first, so the subtraction works on two non-negative numbers and cannot
  // overflow.
  if (coins < 0 || price < 0 || coins - price < 0) return c;
  c.paid = true;
  c.coinsAfter = coins - price;
  return c;
}

}  // namespace ShopTables
