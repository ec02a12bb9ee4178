// The prop shop on a running main scene: each prop bought at exactly its
// price and refused one coin short, the pictures that only describe, the
// lottery box (its mission mark at once, its prize stored with the charge
// and shown by the box, one box at a time, the prize on the badges), a
// damaged stock, and start and back.
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Ref.h"
#include "frame/NRVMenu.h"
#include "frame/TWChangeScenes.h"
#include "meta/ScreenSlide.h"
#include "meta/TWMainLayer.h"
#include "meta/TWPropLayer.h"
#include "meta/TWRoleSelectLayer.h"
#include "online/ExternalCall.h"
#include "online/NormalConfig.h"
#include "rules/LotteryTable.h"
#include "rules/ShopTables.h"
#include "session/TWPropLotteryLayer.h"

namespace {

// Prop 3 gives "TWProp3Num", the entry a test seeds before the shop opens and reads back after a
// tap.
std::string stockKey(int prop) { return "TWProp" + std::to_string(prop) + "Num"; }
std::string descriptionOf(int prop) {
  return NormalConfig::getInstance()->stringFromKey("prop" + std::to_string(prop) + "_desc");
}

// Adds three things to the shop fixture: a record of the codes passed to the external call
// observer, a helper that puts a prop shop on the running main scene, and one that gives all five
// stocked props the same count. A test seeds stocks and coins first, then opens the shop, then
// taps.
class PropShop : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    // The list is a function static and outlives a test, so codes from an earlier case would be
    // counted here unless it is emptied first.
    externalCodes().clear();
    setExternalCallObserver([](const char* code) { externalCodes().push_back(code); });
  }
  void TearDown() override {
    // The observer is shared by the whole process. Dropping it before the base class tears down
    // keeps calls made during the teardown out of the list.
    setExternalCallObserver(nullptr);
    ShopFixture::TearDown();
  }
  // Static so that the observer, a lambda that captures nothing, can reach the list without a
  // fixture pointer.
  static std::vector<std::string>& externalCodes() {
    static std::vector<std::string> codes;
    return codes;
  }
  // Opens the shop as a child of the main scene and runs one frame before it is tapped. A null
  // layer is recorded as a failure and returned, because an ASSERT cannot leave a function that
  // returns a value; callers therefore assert on the result themselves.
  TWPropLayer* openShop(TWPropLayer::Back back = TWPropLayer::Back::ToMainMenu) {
    TWPropLayer* shop = TWPropLayer::create();
    EXPECT_NE(shop, nullptr);
    if (!shop) return nullptr;
    shop->addBackAndStartButtons(back);
    mainScene()->addChild(shop, 1);
    advance(1.0 / 60);
    return shop;
  }
  // Covers props 1 to 5 only: prop 6 is the lottery box, which has a price but no stock of its
  // own.
  static void storeStocks(int each) {
    for (int p = 1; p <= 5; ++p) saveUserData(stockKey(p).c_str(), each, true);
  }
};

TEST_F(PropShop, EachPropIsBoughtWithExactlyItsPriceAndRefusedOneCoinShort) {
  const int prices[] = {300, 800, 400, 1200, 1000};
  for (int prop = 1; prop <= 5; ++prop) {
    // For prop 3 this runs with 399 coins, one short, and then with exactly 400.
    for (const int extra : {-1, 0}) {
      // Each price case runs between its own SetUp and TearDown, so codes recorded for a refused
      // purchase are gone before the next case compares its list.
      SetUp();
      storeStocks(2);
      const int price = prices[prop - 1];
      setCoins(price + extra);
      // Reset before the shop is built, so the count checked at the end covers building the layer
      // as well as the tap.
      engine::resetMissingResourceCount();
      TWPropLayer* shop = openShop();
      ASSERT_NE(shop, nullptr);
      // Forgets what opening the shop played, leaving only the sounds of the tap to compare.
      audio()->clear();
      tapNode(shop->getBuyButton(prop));
      const bool bought = extra >= 0;
      // A purchase at the exact price leaves 0, a refusal leaves the purse untouched: for prop 2,
      // 799 stays 799.
      EXPECT_EQ(coins(), bought ? extra : price - 1) << prop << " " << extra;
      for (int p = 1; p <= 5; ++p) {
        // Only the bought prop goes from 2 to 3. Looking at all five, in the store and on the
        // badge, catches a purchase booked under another prop's key.
        const int expected = p == prop && bought ? 3 : 2;
        EXPECT_EQ(readUserData(stockKey(p).c_str(), true), expected) << prop << " " << p;
        EXPECT_EQ(shop->getShownStock(p), expected) << prop << " " << p;
      }
      EXPECT_EQ(shop->getDescription(), descriptionOf(prop)) << "the buy button describes too";
      // Short of coins, the main scene's more-games button is pressed (its click, its code).
      std::vector<std::string> sounds = {"menu_sound_5.mp3"};
      if (!bought) sounds.insert(sounds.end(), {"menu_sound_2.mp3", "menu_sound_1.mp3"});
      EXPECT_EQ(playedEffects(), sounds);
      EXPECT_EQ(externalCodes(),
                bought ? std::vector<std::string>{} : std::vector<std::string>{"9"});
      EXPECT_EQ(engine::missingResourceCount(), 0);
      TearDown();
    }
  }
}

TEST_F(PropShop, APictureOnlyDescribes) {
  storeStocks(1);
  // Enough coins for any prop, so an unchanged purse means the picture sold nothing and not that
  // the money ran out.
  setCoins(5000);
  TWPropLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getDescription(), descriptionOf(1)) << "the first description to begin with";
  // The first tap is on prop 3 because prop 1's text is already showing. Prop 6 is included since
  // its picture must not open the box either, which the last check confirms.
  for (int prop : {3, 6, 2, 5}) {
    tapNode(shop->getPropButton(prop));
    EXPECT_EQ(shop->getDescription(), descriptionOf(prop));
  }
  EXPECT_EQ(coins(), 5000);
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(readUserData(stockKey(p).c_str(), true), 1);
  EXPECT_EQ(shop->getChildByTag(TWPropLayer::kTagLottery), nullptr);
}

TEST_F(PropShop, TheBoxMarksItsMissionAtOnceOpensOnceAndItsPrizeReachesTheBadge) {
  storeStocks(4);
  // The box costs 500, so 700 remain after the first and would cover another. Later presses that
  // buy nothing are thus stopped by the open box, not by a lack of coins.
  setCoins(1200);
  TWPropLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  // Table rows count from 0 and prizes from 1, so row 1 is prize 2. The draw has to be fixed
  // before the tap, because the prize is drawn and stored with the purchase.
  shop->setFixedBoxDraw(LotteryTable::prizeTable[1].upperBound);  // a bomb
  tapNode(shop->getBuyButton(6));
  EXPECT_EQ(coins(), 700);
  EXPECT_EQ(readUserData("TWMissionAch_3", true), 1) << "before the prize is shown";
  EXPECT_EQ(readUserData(stockKey(2).c_str(), true), 5) << "the prize is stored with the charge";
  EXPECT_EQ(shop->getShownStock(2), 4) << "and shown only by the box";
  auto* box = dynamic_cast<TWPropLotteryLayer*>(shop->getChildByTag(TWPropLayer::kTagLottery));
  ASSERT_NE(box, nullptr);
  // The box covers the shop: more presses buy nothing, and a call that gets
  // through anyway finds the box still open.
  tapNode(shop->getBuyButton(6));
  tapNode(shop->getBuyButton(1));
  // Calls the handler directly, past the menu that the box covers, to show that the handler itself
  // refuses while a box is open.
  shop->buyProp6(1);
  EXPECT_EQ(coins(), 700);
  EXPECT_EQ(readUserData(stockKey(1).c_str(), true), 4);
  advance(TWPropLotteryLayer::kArrivalTime + 0.1);
  EXPECT_EQ(box->getResult(), 2) << "the box shows the prize it was bought with";
  advance(TWPropLotteryLayer::kCardTime);
  EXPECT_EQ(shop->getChildByTag(TWPropLayer::kTagLottery), nullptr) << "the box has closed";
  EXPECT_EQ(readUserData(stockKey(2).c_str(), true), 5) << "added once";
  EXPECT_EQ(shop->getShownStock(2), 5) << "the badge shows the prize";
  tapNode(shop->getBuyButton(6));
  EXPECT_EQ(coins(), 200) << "a second box once the first has gone";
}

TEST_F(PropShop, ABoxHoldsItsPrizeFromThePurchaseOnForEveryKindOfPrize) {
  // Prizes 1, 3 and 5 each add to the stock of the same number, while prizes 6 and 11 lend heroes
  // 3 and 8. Exactly one of the two columns is nonzero in each row.
  const struct {
    int result;
    int prop;  // the stock that grows, 0 for a hero
    int hero;  // the hero lent for the next game, 0 for a prop
  } cases[] = {{1, 1, 0}, {3, 3, 0}, {5, 5, 0}, {6, 0, 3}, {11, 0, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE("prize " + std::to_string(c.result));
    SetUp();
    storeStocks(7);  // above the shop's own cap: a prize still adds
    // The stored and the lent hero both start as 1, so a prop prize must leave 1 in both places
    // and a hero prize may change only the lent one.
    saveUserData("TWSelRole", 1, false);
    UserData::getInstance()->lendHero(1);
    setCoins(500);
    TWPropLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    shop->setFixedBoxDraw(LotteryTable::prizeTable[static_cast<size_t>(c.result - 1)].upperBound);
    tapNode(shop->getBuyButton(6));
    // What a game ended now, before the box has opened, leaves behind.
    EXPECT_EQ(coins(), 0);
    for (int p = 1; p <= 5; ++p)
      EXPECT_EQ(readUserData(stockKey(p).c_str(), true), p == c.prop ? 8 : 7) << p;
    EXPECT_EQ(UserData::getInstance()->getSelRole(), c.hero ? c.hero : 1);
    EXPECT_EQ(readUserData("TWSelRole", false), 1) << "a lent hero is not stored";
    // Runs the box to its end and repeats the checks: showing the prize must not add it a second
    // time, so a stock of 8 stays 8.
    advance(TWPropLotteryLayer::kLifeTime + 0.1);
    EXPECT_EQ(shop->getChildByTag(TWPropLayer::kTagLottery), nullptr);
    for (int p = 1; p <= 5; ++p)
      EXPECT_EQ(readUserData(stockKey(p).c_str(), true), p == c.prop ? 8 : 7) << p;
    EXPECT_EQ(UserData::getInstance()->getSelRole(), c.hero ? c.hero : 1);
    TearDown();
  }
}

TEST_F(PropShop, ADamagedStockCountsAsNoneAndIsLogged) {
  saveUserData(stockKey(3).c_str(), -7, true);
  setCoins(400);
  TWPropLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getShownStock(3), 0);
  tapNode(shop->getBuyButton(3));
  // Counting from none, the purchase makes 1; adding to the damaged value would have stored -6.
  EXPECT_EQ(readUserData(stockKey(3).c_str(), true), 1);
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(logLinesWith("stock -7 of prop 3"), 1);
}

// A stored stock out of range is what a game reads it as (its nearest
// bound), and the badge shows that, not the stored text.
TEST_F(PropShop, TheBadgeShowsTheStockAGameReads) {
  saveUserData(stockKey(1).c_str(), 2147483647, true);
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot be
  // spelled as one negated literal.
  saveUserData(stockKey(2).c_str(), -2147483647 - 1, true);
  saveUserData(stockKey(3).c_str(), 17, true);
  TWPropLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getShownStock(1), readUserDataInRange(stockKey(1).c_str(), true));
  EXPECT_EQ(shop->getShownStock(1), ShopTables::kStockMax);
  EXPECT_EQ(shop->getShownStock(2), 0);
  EXPECT_EQ(shop->getShownStock(3), 17);
  EXPECT_EQ(readUserData(stockKey(1).c_str(), true), 2147483647) << "the store is left as it is";
}

TEST_F(PropShop, AFullStockChargesNothingAndKeepsItsStock) {
  // One stock sits exactly on the bound and one far beyond it, where adding one would overflow an
  // int.
  for (const int full : {ShopTables::kStockMax, 2147483647}) {
    saveUserData(stockKey(1).c_str(), full, true);
    setCoins(5000);
    TWPropLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // Drops the lines logged while opening and in the previous pass, so the count below belongs to
    // this one tap.
    log_.clear();
    tapNode(shop->getBuyButton(1));
    EXPECT_EQ(coins(), 5000) << full << ": a magic star that cannot be added is not paid for";
    EXPECT_EQ(readUserData(stockKey(1).c_str(), true), full) << "the stored stock stays";
    EXPECT_EQ(logLinesWith("stock of prop 1 is full"), 1);
    // The fixture is not rebuilt between passes, so the old shop has to leave before the next one
    // opens and reads the new stock.
    shop->removeFromParent();
  }
}

TEST_F(PropShop, StartDisablesBothMenusAndAsksForTheGameSceneOnce) {
  setCoins(5000);
  TWPropLayer* shop = openShop();
  ASSERT_NE(shop, nullptr);
  engine::MenuItem* start =
      dynamic_cast<engine::MenuItem*>(shop->getMenu()->getChildByTag(TWPropLayer::kTagStartButton));
  ASSERT_NE(start, nullptr);
  // Holds a reference of the test's own, so the shop pointer stays valid once the scene that owns
  // the layer is replaced.
  engine::RefPtr<TWPropLayer> keep(shop);
  tapNode(start);
  EXPECT_FALSE(shop->getMenu()->isEnabled());
  EXPECT_FALSE(shop->getItemMenu()->isEnabled());
  tapNode(shop->getBuyButton(1));
  EXPECT_EQ(coins(), 5000) << "nothing is bought on the way out";
  shop->nextButton_CallBack(start);  // a press that gets through anyway
  // The scene change comes after the start time; two more frames let the loading scene become the
  // running one.
  advance(TWPropLayer::kStartTime + 2.0 / 60);
  engine::Scene* loading = director()->getRunningScene();
  ASSERT_NE(loading, nullptr);
  ASSERT_FALSE(loading->getChildren().empty());
  auto* change = dynamic_cast<TWChangeScenes*>(loading->getChildren().front());
  ASSERT_NE(change, nullptr) << "the loading scene is up";
  EXPECT_EQ(change->getSceneTag(), TWChangeScenes::kGameSceneTag);
  advance(TWChangeScenes::kLoadingSeconds + 0.5);
  // Counted after the loading time has passed, so a second request left by the extra press would
  // show up as a second line.
  EXPECT_EQ(logLinesWith("scene factory: game scene"), 1) << "one game scene asked for";
}

TEST_F(PropShop, BackGoesToTheMainMenuOrTheHeroShopAsOpened) {
  for (const auto back : {TWPropLayer::Back::ToMainMenu, TWPropLayer::Back::ToHeroShop}) {
    SetUp();
    TWPropLayer* shop = openShop(back);
    ASSERT_NE(shop, nullptr);
    // Remembered before the press, since going back to the main menu builds a new layer that must
    // differ from this one.
    TWMainLayer* oldMenu = TWMainController::getInstance()->mainLayer;
    tapNode(shop->getMenu()->getChildByTag(TWPropLayer::kTagBackButton));
    advance(ScreenSlide::kSlideTime + 0.1);
    TWMainController* c = TWMainController::getInstance();
    EXPECT_EQ(c->propLayer, nullptr);
    if (back == TWPropLayer::Back::ToHeroShop) {
      ASSERT_NE(c->roleLayer, nullptr);
      // Position 0 means the slide has come to rest, not merely that the hero shop exists.
      EXPECT_EQ(c->roleLayer->getPositionX(), 0.0f);
    } else {
      EXPECT_EQ(c->roleLayer, nullptr);
      EXPECT_NE(c->mainLayer, oldMenu);
    }
    TearDown();
  }
}

}  // namespace
