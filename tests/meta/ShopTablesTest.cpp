// The shops' number rules: prop prices and keys, which touch pages and where
// to, the level pips and numbers of a card, and when a purchase is paid.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rules/ShopTables.h"

namespace {

using namespace ShopTables;

TEST(ShopTables, PropPricesStocksAndDescriptions) {
  // Prop 6 has a price and a text but no stock. Numbers on either side of the range, 0 and 7, cost
  // nothing and have an empty key.
  const struct {
    int prop;
    int price;
    bool stocked;
    const char* desc;
  } cases[] = {
      {1, 300, true, "prop1_desc"},
      {2, 800, true, "prop2_desc"},
      {3, 400, true, "prop3_desc"},
      {4, 1200, true, "prop4_desc"},
      {5, 1000, true, "prop5_desc"},
      {6, 500, false, "prop6_desc"},
      {0, 0, false, ""},
      {7, 0, false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(propPrice(c.prop), c.price) << c.prop;
    EXPECT_EQ(isStockedProp(c.prop), c.stocked) << c.prop;
    EXPECT_EQ(propDescriptionKey(c.prop), c.desc) << c.prop;
  }
}

TEST(ShopTables, OnlyATouchOfMoreThanFiftyPointsPages) {
  // Exactly 50 either way is still no swipe, and 50.01 is one. The result is the distance itself,
  // sign included, which is what the paging takes as its direction.
  const struct {
    float dx;
    float direction;
  } cases[] = {{0, 0},     {50, 0},   {-50, 0}, {50.01f, 50.01f}, {-50.01f, -50.01f},
               {200, 200}, {-51, -51}};
  for (const auto& c : cases) EXPECT_EQ(swipeDirection(c.dx), c.direction) << c.dx;
  // Every ordered comparison with NaN is false, so this shows that an undefined distance does not
  // turn the page.
  EXPECT_EQ(swipeDirection(std::nanf("")), 0.0f);
}

TEST(ShopTables, PagesWrapBetweenTheFirstAndTheLastHero) {
  // A negative direction goes to the next hero; a positive one, and 0 too, to the one before.
  // Heroes 0 and 9 do not exist and page as hero 1 would: forwards to 2, backwards to 8.
  const struct {
    int hero;
    float direction;
    int next;
  } cases[] = {
      {1, 10, 8},  {1, 0, 8},   {2, 60, 1},  {8, 10, 7}, {1, -10, 2},
      {7, -60, 8}, {8, -10, 1}, {0, -10, 2}, {9, 10, 8},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pageAfter(c.hero, c.direction), c.next) << c.hero << " " << c.direction;
  // Eight turns either way come back to the start.
  int hero = 3;
  for (int i = 0; i < 8; ++i) hero = pageAfter(hero, -1);
  EXPECT_EQ(hero, 3);
}

TEST(ShopTables, PipsCountTheLevelWithinItsFive) {
  // The pips start again after every five levels: 99 is the fourth level of its group, as 98
  // leaves 3 when divided by 5, so four are lit. Level 0 is drawn like level 1.
  const struct {
    int level;
    int lit;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {5, 5}, {6, 1}, {10, 5}, {30, 5}, {31, 1}, {99, 4}};
  for (const auto& c : cases) {
    int lit = 0;
    for (int pip = 0; pip < kLevelPips; ++pip) lit += pipLit(c.level, pip) ? 1 : 0;
    EXPECT_EQ(lit, c.lit) << c.level;
    EXPECT_TRUE(pipLit(c.level, 0)) << "the first pip is always lit";
  }
}

TEST(ShopTables, CardLevelsAndTheirNumbers) {
  // The stored level is first brought into 1 to the maximum: 0 and -4 become 1, and 75 of 30
  // becomes 30. At the maximum there is no next level, so both numbers are the same.
  const struct {
    int stored, maxLevel, level, now, next;
    bool atMax;
  } cases[] = {
      {1, 30, 1, 1, 2, false},     {29, 30, 29, 29, 30, false}, {30, 30, 30, 30, 30, true},
      {49, 50, 49, 49, 50, false}, {50, 50, 50, 50, 50, true},  {0, 30, 1, 1, 2, false},
      {-4, 30, 1, 1, 2, false},    {75, 30, 30, 30, 30, true},  {100, 100, 100, 100, 100, true},
  };
  for (const auto& c : cases) {
    const int level = cardLevel(c.stored, c.maxLevel);
    EXPECT_EQ(level, c.level) << c.stored;
    EXPECT_EQ(levelNowShown(level, c.maxLevel), c.now) << c.stored;
    EXPECT_EQ(levelNextShown(level, c.maxLevel), c.next) << c.stored;
    EXPECT_EQ(isMaxLevel(level, c.maxLevel), c.atMax) << c.stored;
  }
}

TEST(ShopTables, APurchaseIsPaidOnlyWhenTheCoinsCoverIt) {
  // A negative price is refused, since subtracting it would add coins, and so are negative coins
  // even at price 0. With the lowest int, the refusal must come without a subtraction that would
  // overflow.
  const struct {
    int coins, price;
    bool paid;
    int after;
  } cases[] = {
      {8888, 8888, true, 0},
      {8887, 8888, false, 8887},
      {300, 300, true, 0},
      {299, 300, false, 299},
      {10000, 200, true, 9800},
      {0, 0, true, 0},
      {-5, 0, false, -5},
      {100, -50, false, 100},
      {std::numeric_limits<int>::min(), 1, false, std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases) {
    const Charge ch = charge(c.coins, c.price);
    EXPECT_EQ(ch.paid, c.paid) << c.coins << " for " << c.price;
    EXPECT_EQ(ch.coinsAfter, c.after) << c.coins << " for " << c.price;
    // A purse that was already negative is only left alone, so its own value is the floor in that
    // case.
    EXPECT_GE(ch.coinsAfter, c.coins < 0 ? c.coins : 0) << "never below zero";
  }
}

TEST(ShopTables, StockGrowsByOneUpToItsBoundAndAFullStockTakesNoMore) {
  const int top = std::numeric_limits<int>::max();
  // A negative stock counts as none, so -3 becomes 1. From the bound upwards nothing is added, and
  // the largest int is brought down to the bound without overflowing.
  const struct {
    int stock, after;
    bool takes;
  } cases[] = {{0, 1, true},
               {2, 3, true},
               {999, 1000, true},
               {-3, 1, true},
               {kStockMax - 1, kStockMax, true},
               {kStockMax, kStockMax, false},
               {top, kStockMax, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(stockTakesOneMore(c.stock), c.takes) << c.stock;
    EXPECT_EQ(stockAfterPurchase(c.stock), c.after) << c.stock;
  }
}

}  // namespace
