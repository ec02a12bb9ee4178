// The purse: every payment and every credit of the player's coins.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frame/UserDataStore.h"
#include "rules/ShopPurse.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/HeldStoreLock.h"

namespace {

class ShopPurseStore : public GameTestFixture {
 protected:
  static int coins() { return readUserData("TWCoinNum", true); }
};

TEST_F(ShopPurseStore, ACreditAddsToTheCoinsReadWithinTheirRangeAndReturnsTheBalance) {
  struct Case {
    int stored, credit, balance;
  };
  // The last case starts from 1000000000, the upper bound, so adding 188 does not overflow. A
  // credit of 0 is allowed and returns the balance as it is.
  const std::vector<Case> cases = {
      {0, 68, 68},
      {1500, 0, 1500},
      // A damaged count pays from the nearest bound.
      {-50, 188, 188},
      {2147483647, 188, 1000000188},
  };
  for (const Case& c : cases) {
    saveUserData("TWCoinNum", c.stored, true);
    EXPECT_EQ(ShopPurse::credit(c.credit), c.balance) << c.stored << " + " << c.credit;
    EXPECT_EQ(coins(), c.balance) << c.stored << " + " << c.credit;
  }
}

TEST_F(ShopPurseStore, APaymentTheCoinsDoNotCoverOrTheStoreRefusesChangesNothing) {
  saveUserData("TWCoinNum", 999, true);
  bool stored = false;
  // The callback stands for what is stored along with the payment. One coin short, it must not
  // run, or goods would be handed out unpaid.
  EXPECT_EQ(ShopPurse::pay(1000, [&stored] { stored = true; }), ShopPurse::Paid::Short);
  EXPECT_FALSE(stored);
  EXPECT_EQ(coins(), 999);

  saveUserData("TWCoinNum", 1000, true);
  {
    // The coins now cover the price exactly, so the failure comes from the lock alone. It ends
    // with this block, and the same payment then goes through.
    HeldStoreLock lock;
    EXPECT_EQ(ShopPurse::pay(1000, nullptr), ShopPurse::Paid::Failed);
  }
  EXPECT_EQ(coins(), 1000);
  EXPECT_EQ(ShopPurse::pay(1000, nullptr), ShopPurse::Paid::Yes);
  EXPECT_EQ(coins(), 0);
}

}  // namespace
