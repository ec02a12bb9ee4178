// The hero shop on a running main scene: the first visit's levels, paging by
// arrows and swipes, buying and upgrading through the card's button (coins and
// purchase stored together, never below zero, nothing charged through the
// shortage alert), a damaged store, and the way on to the prop shop and back.
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "ShopTestSupport.h"
#include "battle/RoleTables.h"
#include "engine/KeyValueStore.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/AlertDialog.h"
#include "frame/NRVEatMenu.h"
#include "meta/HeroCardLayout.h"
#include "meta/ScreenSlide.h"
#include "meta/TWMainLayer.h"
#include "meta/TWPropLayer.h"
#include "meta/TWRoleSelectLayer.h"

namespace {

using Shop = TWRoleSelectLayer;

// Builds the store key of a hero's level: 3 gives "TWRole3_LV". Levels are read and written as
// guarded values in these tests.
std::string levelKey(int hero) { return "TWRole" + std::to_string(hero) + "_LV"; }
// Builds the key of a hero's purchase, so 3 gives "TWRole3Buy" with no underscore. A stored 1
// means owned.
std::string boughtKey(int hero) { return "TWRole" + std::to_string(hero) + "Buy"; }

// Drives the shop as a player would: nodes are looked up by tag and tapped, then the clock is
// advanced by hand. Results are read both from the card and from the store.
class HeroShop : public ShopFixture {
 protected:
  // A player who has been here before, with a name and hero 1 selected.
  static void storeVisitedPlayer() {
    // The name has to be there because the start button asks for one before it goes on to the prop
    // shop.
    saveUserData_String("tarselname", "Warden", false);
    // With this flag set the shop takes the visit for a later one and leaves the levels below as
    // they are stored.
    saveUserData("TWFirstRole", 1, false);
    for (int n = 1; n <= 8; ++n) saveUserData(levelKey(n).c_str(), 1, true);
    saveUserData("TWSelRole", 1, false);
  }

  // Puts a shop on the main scene and runs one frame. It returns a pointer, so the fatal ASSERT
  // macros can't be used here; the null return lets each test stop with its own ASSERT_NE.
  Shop* openShop() {
    Shop* shop = Shop::create();
    EXPECT_NE(shop, nullptr);
    if (!shop) return nullptr;
    shop->addBackAndStartButtons();
    mainScene()->addChild(shop, 1);
    advance(1.0 / 60);
    return shop;
  }

  static engine::Node* menuItem(Shop* shop, int tag) {
    return shop->getMenu() ? shop->getMenu()->getChildByTag(tag) : nullptr;
  }
  // The buy or upgrade button on hero n's card.
  static engine::Node* cardButton(Shop* shop, int hero) {
    // Walks card, inner node, button menu, button, and gives null as soon as one link is missing.
    // Buy and upgrade buttons both carry the hero's number as tag, so look the button up again
    // before each tap: a purchase swaps one for the other.
    engine::Node* card = shop->getCard(hero);
    engine::Node* inner = card ? card->getChildByTag(Shop::kTagCardBase + hero) : nullptr;
    engine::Node* menu = inner ? inner->getChildByTag(Shop::kTagButtonMenu) : nullptr;
    return menu ? menu->getChildByTag(hero) : nullptr;
  }
  static void pressArrow(Shop* shop, int tag, int times = 1) {
    for (int i = 0; i < times; ++i) {
      tapNode(menuItem(shop, tag));
      // Each page turn gets its full time before the next tap, so several presses count as several
      // pages.
      advance(Shop::kPageTime);
    }
  }
  static AlertDialog* alertOn(engine::Node* layer) {
    return dynamic_cast<AlertDialog*>(layer->getChildByTag(AlertDialog::kTag));
  }
  static void pressDialogButton(engine::Node* layer, int tag) {
    AlertDialog* dialog = alertOn(layer);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // with the dialog unpressed.
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getMenu(), nullptr);
    tapNode(dialog->getMenu()->getChildByTag(tag));
  }
};

TEST_F(HeroShop, FirstVisitGivesEveryHeroLevelOneAndKeepsALevelAlreadyStored) {
  saveUserData(levelKey(1).c_str(), 5, true);
  // Reset just before opening, so the count covers only the pictures this shop asks for.
  engine::resetMissingResourceCount();
  Shop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(engine::missingResourceCount(), 0) << "every picture of the eight cards exists";
  EXPECT_EQ(readUserData("TWFirstRole", false), 1);
  EXPECT_EQ(readUserData(levelKey(1).c_str(), true), 5);
  for (int n = 2; n <= 8; ++n) EXPECT_EQ(readUserData(levelKey(n).c_str(), true), 1) << n;
  EXPECT_EQ(shop->getRoleLevel(1), 5);

  // A later visit writes no level.
  saveUserData(levelKey(3).c_str(), 0, true);
  // The 0 just stored is the probe: a visit that handed out first levels again would turn it into
  // 1.
  shop->removeFromParent();
  ASSERT_NE(openShop(), nullptr);
  EXPECT_EQ(readUserData(levelKey(3).c_str(), true), 0);
}

TEST_F(HeroShop, ArrowsAndSwipesPageBothWaysWrappingAndSelectOnlyOwnedHeroes) {
  storeVisitedPlayer();
  saveUserData(boughtKey(3).c_str(), 1, true);
  Shop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  // Swipes run level at a height 100 above the panel's origin, so only the horizontal distance
  // varies.
  const float y = shop->getPanel()->getPositionY() + 100.0f;
  struct Step {
    const char* how;
    int shown;
    int selected;
  };
  const Step steps[] = {
      {"left", 8, 1},       {"right", 1, 1},      {"right", 2, 1},     {"right", 3, 3},
      {"swipe +50", 3, 3},  {"swipe -50", 3, 3},  {"swipe +51", 2, 3}, {"swipe +120", 1, 1},
      {"swipe +120", 8, 1}, {"swipe -200", 1, 1}, {"swipe -60", 2, 1},
  };
  // The steps build on each other, so their order matters. A swipe of 50 either way stays on hero
  // 3, while +51 goes back to hero 2. Hero 2 isn't owned, so the selection stays 3 until owned
  // hero 1 is shown. From 1, +120 wraps to 8 and -200 wraps back to 1.
  for (const Step& s : steps) {
    const std::string how = s.how;
    if (how == "left") pressArrow(shop, Shop::kTagLeftArrow);
    if (how == "right") pressArrow(shop, Shop::kTagRightArrow);
    if (how.rfind("swipe ", 0) == 0) {
      // Skips the six characters of "swipe " and reads the signed distance, so "swipe +51" gives
      // 51 and "swipe -60" gives -60.
      const float dx = std::stof(how.substr(6));
      swipe(300.0f, 300.0f + dx, y);
      advance(Shop::kPageTime);
    }
    EXPECT_EQ(shop->getCurrentRole(), s.shown) << how;
    // The selection is checked in the store and in UserData, which must agree after each step.
    EXPECT_EQ(readUserData("TWSelRole", false), s.selected) << how;
    EXPECT_EQ(UserData::getInstance()->getSelRole(), s.selected) << how;
    for (int n = 1; n <= 8; ++n)
      EXPECT_EQ(shop->getCard(n)->isVisible(), n == s.shown) << how << ", card " << n;
  }
  // Eight turns bring every hero round once.
  std::vector<int> seen;
  // The table ended on hero 2, so the first press shows 3 and the eighth comes back to 2.
  for (int i = 0; i < 8; ++i) {
    pressArrow(shop, Shop::kTagRightArrow);
    seen.push_back(shop->getCurrentRole());
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 6, 7, 8, 1, 2}));
}

TEST_F(HeroShop, HeroTwoIsRefusedOneCoinShortAndBoughtWithExactlyItsPrice) {
  const struct {
    int coins;
    bool bought;
    int coinsAfter;
  } cases[] = {{8887, false, 8887}, {8888, true, 0}, {10000, true, 1112}};
  for (const auto& c : cases) {
    // Each case starts from a fresh fixture. The framework has already called SetUp before the
    // body and calls TearDown after it, so both must bear being run once more around these calls.
    SetUp();
    storeVisitedPlayer();
    setCoins(c.coins);
    Shop* shop = openShop();
    ASSERT_NE(shop, nullptr);
    pressArrow(shop, Shop::kTagRightArrow);
    ASSERT_EQ(shop->cardState().price, 8888);
    // Drops the arrow's own sound, so that the list compared below holds just what the buy button
    // played.
    audio()->clear();
    tapNode(cardButton(shop, 2));
    EXPECT_EQ(coins(), c.coinsAfter) << c.coins;
    EXPECT_EQ(readUserData(boughtKey(2).c_str(), true), c.bought ? 1 : 0) << c.coins;
    // Buying also selects the hero, while a refused purchase leaves hero 1 selected.
    EXPECT_EQ(readUserData("TWSelRole", false), c.bought ? 2 : 1) << c.coins;
    EXPECT_EQ(alertOn(shop) != nullptr, !c.bought) << "the shortage alert, " << c.coins;
    // The card is read again after the tap: a purchase must turn the price of 8888 into the
    // upgrade price at once, with no page turn between.
    const Shop::CardState s = shop->cardState();
    EXPECT_EQ(s.owned, c.bought);
    EXPECT_EQ(s.price, c.bought ? 200 : 8888) << "the upgrade from level 1 costs 200";
    EXPECT_EQ(playedEffects(),
              std::vector<std::string>{c.bought ? "menu_sound_5.mp3" : "menu_sound_2.mp3"});
    TearDown();
  }
}

TEST_F(HeroShop, PressesWhileTheShortageAlertIsUpChargeNothing) {
  storeVisitedPlayer();
  setCoins(8887);
  Shop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  pressArrow(shop, Shop::kTagRightArrow);
  tapNode(cardButton(shop, 2));
  ASSERT_NE(alertOn(shop), nullptr);
  // 9000 would pay for the hero, so from here on the alert alone stands between the two taps and a
  // purchase.
  setCoins(9000);  // coins arrive while the alert is still up
  tapNode(cardButton(shop, 2));
  tapNode(cardButton(shop, 2));
  EXPECT_EQ(coins(), 9000);
  EXPECT_FALSE(shop->isOwned(2));
  // Once the alert's time is over the same tap buys: 9000 - 8888 leaves 112.
  advance(Shop::kAlertTime);
  EXPECT_EQ(alertOn(shop), nullptr) << "the alert has gone by itself";
  tapNode(cardButton(shop, 2));
  EXPECT_EQ(coins(), 112);
  EXPECT_TRUE(shop->isOwned(2));
}

TEST_F(HeroShop, ADoubleTapOnBuyBuysTheHeroOnly) {
  storeVisitedPlayer();
  // Enough for the hero and exactly one upgrade. If the second tap counted, the purse would be at
  // 0 and the level at 2 instead of 200 and 1.
  setCoins(8888 + 200);
  Shop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  pressArrow(shop, Shop::kTagRightArrow);
  tapNode(cardButton(shop, 2));
  tapNode(cardButton(shop, 2));  // lands on the upgrade button popping in
  EXPECT_TRUE(shop->isOwned(2));
  EXPECT_EQ(coins(), 200);
  EXPECT_EQ(shop->getRoleLevel(2), 1);
  // The upgrade button takes presses only after it has popped in; the same tap now spends the last
  // 200.
  advance(Shop::kUpgradePopIn);
  tapNode(cardButton(shop, 2));
  EXPECT_EQ(coins(), 0) << "a press once it is up upgrades";
  EXPECT_EQ(shop->getRoleLevel(2), 2);
}

TEST_F(HeroShop, UpgradesUpToEachHerosMaximumThenTheButtonGoes) {
  const struct {
    int hero;
    int from;
    int presses;
    int price;  // of all the presses together
  } cases[] = {
      {1, 28, 2, 20000},   // 28 -> 29 -> 30, hero 1's maximum
      {2, 48, 2, 20000},   // 48 -> 49 -> 50
      {3, 58, 2, 40000},   // 58 -> 59 -> 60
      {5, 78, 2, 120000},  // 78 -> 79 -> 80
      {8, 98, 2, 200000},  // 98 -> 99 -> 100
  };
  for (const auto& c : cases) {
    SetUp();
    storeVisitedPlayer();
    // Storing the hero as selected makes the shop open on that card, so no paging is needed.
    saveUserData("TWSelRole", c.hero, false);
    saveUserData(boughtKey(c.hero).c_str(), 1, true);
    saveUserData(levelKey(c.hero).c_str(), c.from, true);
    // The 7 extra coins must be left at the end, which shows that the presses cost exactly the
    // listed sum.
    setCoins(c.price + 7);
    Shop* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->getCurrentRole(), c.hero);
    const int maxLevel = RoleTables::roleBaseRow(c.hero).maxLevel;
    for (int i = 0; i < c.presses; ++i) {
      // Read before each press: below the maximum the button shows and the maximum marks don't.
      // For hero 1 this looks at levels 28 and 29.
      const Shop::CardState before = shop->cardState();
      EXPECT_TRUE(before.buttonShown) << c.hero << " at " << before.level;
      EXPECT_FALSE(before.maxMarksShown);
      tapNode(cardButton(shop, c.hero));
      // Each press raises the stored level by one, from 28 to 29 and then 30 for hero 1.
      EXPECT_EQ(readUserData(levelKey(c.hero).c_str(), true), c.from + i + 1);
    }
    const Shop::CardState s = shop->cardState();
    EXPECT_EQ(s.level, maxLevel) << c.hero;
    EXPECT_FALSE(s.buttonShown) << c.hero;
    EXPECT_TRUE(s.maxMarksShown) << c.hero;
    EXPECT_EQ(coins(), 7) << c.hero;
    // The card's three figures are compared with the role computed at the top level, in the order
    // life, attack, skill.
    const Role_Struct top = RoleTables::computeRole(c.hero, maxLevel);
    EXPECT_EQ(s.figures[0], top.life);
    EXPECT_EQ(s.figures[1], top.attack);
    EXPECT_EQ(s.figures[2], top.skill);
    // Where the button was, a touch buys nothing more.
    setCoins(1000000);
    // With a million coins in the purse a refusal can't come from the price, only from the button
    // being gone.
    tapNode(cardButton(shop, c.hero));
    EXPECT_EQ(coins(), 1000000) << c.hero;
    EXPECT_EQ(readUserData(levelKey(c.hero).c_str(), true), maxLevel);
    TearDown();
  }
}

TEST_F(HeroShop, AStoreThatRefusesThePurchaseKeepsTheCoinsToo) {
  storeVisitedPlayer();
  setCoins(9000);
  // A second connection to the same database file plants the trigger. Triggers are kept in the
  // database itself, so it still works after that connection closes.
  const std::string file = engine::KeyValueStore::getInstance()->databasePath();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // The trigger aborts only the insert of hero 2's purchase key. The coin write on its own would
  // succeed, so the test fails if the payment is stored apart from the purchase.
  ASSERT_EQ(sqlite3_exec(other,
                         "CREATE TRIGGER refuse BEFORE INSERT ON data WHEN NEW.key = 'TWRole2Buy' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(other);
  Shop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  pressArrow(shop, Shop::kTagRightArrow);
  tapNode(cardButton(shop, 2));
  // 9000 covers the price, so a payment that got through would show as 112.
  EXPECT_EQ(coins(), 9000);
  EXPECT_FALSE(shop->isOwned(2));
  EXPECT_EQ(shop->cardState().price, 8888) << "still the buy button";
  EXPECT_EQ(readUserData("TWSelRole", false), 1);
  // Drops the store object, so the reads below open the file again and can't be answered from
  // values held in memory.
  engine::KeyValueStore::destroyInstance();
  EXPECT_EQ(readUserData("TWCoinNum", true), 9000) << "nothing paid on disk";
  EXPECT_NE(readUserData("TWRole2Buy", true), 1) << "nothing bought on disk";
}

TEST_F(HeroShop, DamagedLevelsAndCoinsAreLoggedAndNeverSpentBelowZero) {
  storeVisitedPlayer();
  // 75 lies above hero 1's maximum of 30 and -3 lies below 1. The shop works with 30 and 1, but
  // the stored numbers must stay untouched.
  saveUserData(levelKey(1).c_str(), 75, true);
  saveUserData(boughtKey(2).c_str(), 1, true);
  saveUserData(levelKey(2).c_str(), -3, true);
  setCoins(-100);
  Shop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getRoleLevel(1), 30);
  EXPECT_FALSE(shop->cardState().buttonShown) << "shown at its maximum";
  EXPECT_EQ(readUserData(levelKey(1).c_str(), true), 75) << "nothing stored is lost";
  // Exactly one line, although the level is read several times.
  EXPECT_EQ(logLinesWith("hero 1's stored level 75"), 1);
  pressArrow(shop, Shop::kTagRightArrow);
  EXPECT_EQ(shop->getRoleLevel(2), 1);
  // Hero 2 is owned and counts as level 1, so this presses upgrade. The purse is negative and must
  // stay at -100, and the stored -3 must not be overwritten.
  tapNode(cardButton(shop, 2));
  EXPECT_EQ(coins(), -100) << "a negative purse pays for nothing";
  EXPECT_EQ(readUserData(levelKey(2).c_str(), true), -3);
  EXPECT_EQ(logLinesWith("coin count -100 is negative"), 1);
}

TEST_F(HeroShop, StartAsksBeforeASavedGameGoesThenOpensThePropShopForANewGame) {
  storeVisitedPlayer();
  saveUserData("TWIsSave", 1, true);
  saveUserData("TWScore", 5000, true);
  saveUserData("TWMissionLv", 4, true);
  // Starts from mode 2, so that the 1 expected after "yes" is a real change.
  UserData::getInstance()->setStartMode(2);
  Shop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  tapNode(menuItem(shop, Shop::kTagStartButton));
  ASSERT_NE(alertOn(shop), nullptr);
  // "No" closes the alert and keeps the saved game, score included; the next press of start has to
  // ask again.
  pressDialogButton(shop, AlertDialog::kTagSecondButton);  // no
  EXPECT_EQ(alertOn(shop), nullptr);
  EXPECT_EQ(readUserData("TWIsSave", true), 1);
  EXPECT_EQ(readUserData("TWScore", true), 5000);

  tapNode(menuItem(shop, Shop::kTagStartButton));
  pressDialogButton(shop, AlertDialog::kTagFirstButton);  // yes
  // "Yes" clears the save and the score, puts the mission back from 4 to 1 and sets start mode 1.
  EXPECT_EQ(readUserData("TWIsSave", true), 0);
  EXPECT_EQ(readUserData("TWScore", true), 0);
  EXPECT_EQ(readUserData("TWMissionLv", true), 1);
  EXPECT_EQ(UserData::getInstance()->getStartMode(), 1);
  // A second press while the screens slide starts nothing more.
  tapNode(menuItem(shop, Shop::kTagStartButton));
  advance(ScreenSlide::kSlideTime + 0.1);
  TWPropLayer* props = TWMainController::getInstance()->propLayer;
  ASSERT_NE(props, nullptr);
  EXPECT_EQ(props->getParent(), mainScene());
  EXPECT_EQ(props->getPositionX(), 0.0f);
  EXPECT_EQ(TWMainController::getInstance()->roleLayer, nullptr) << "the hero shop has gone";

  // The prop shop's back comes back here.
  tapNode(props->getMenu()->getChildByTag(TWPropLayer::kTagBackButton));
  advance(ScreenSlide::kSlideTime + 0.1);
  EXPECT_EQ(TWMainController::getInstance()->propLayer, nullptr);
  // Fetched anew from the controller: `shop` left with the first slide and must not be used any
  // more.
  Shop* again = TWMainController::getInstance()->roleLayer;
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getPositionX(), 0.0f);
  EXPECT_NE(menuItem(again, Shop::kTagStartButton), nullptr);
}

TEST_F(HeroShop, StartWithoutANameAsksForItFirst) {
  storeVisitedPlayer();
  saveUserData_String("tarselname", "", false);
  Shop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  tapNode(menuItem(shop, Shop::kTagStartButton));
  advance(0.6);
  engine::Node* entry = nullptr;
  // The name entry is a sibling of the main scene, not its child, so the search goes through the
  // parent's children by node name.
  for (engine::Node* child : mainScene()->getParent()->getChildren())
    if (child->getName() == "login") entry = child;
  EXPECT_NE(entry, nullptr) << "the name entry is on the running scene";
  EXPECT_EQ(TWMainController::getInstance()->propLayer, nullptr) << "no prop shop without a name";
  EXPECT_EQ(TWMainController::getInstance()->roleLayer, shop);
}

TEST_F(HeroShop, BackSlidesToANewMainMenu) {
  storeVisitedPlayer();
  Shop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  // Kept only to compare addresses. It isn't followed after the slide, when the old menu may be
  // gone.
  TWMainLayer* oldMenu = TWMainController::getInstance()->mainLayer;
  tapNode(menuItem(shop, Shop::kTagBackButton));
  advance(ScreenSlide::kSlideTime + 0.1);
  EXPECT_EQ(TWMainController::getInstance()->roleLayer, nullptr);
  TWMainLayer* menu = TWMainController::getInstance()->mainLayer;
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(menu, oldMenu);
  EXPECT_EQ(menu->getPositionX(), 0.0f);
}

}  // namespace

TEST_F(HeroShop, ASwipeThatStartsOnACardsButtonPagesAndPressesNothing) {
  // From the button's centre: off it to either side, and a swipe short
  // enough to end still over the button.
  const float moves[] = {-160.0f, 160.0f, -60.0f, 60.0f};
  for (float dx : moves) {
    SetUp();
    storeVisitedPlayer();
    setCoins(10000);
    Shop* shop = openShop();
    ASSERT_NE(shop, nullptr);
    pressArrow(shop, Shop::kTagRightArrow);
    ASSERT_EQ(shop->getCurrentRole(), 2);
    engine::Node* button = cardButton(shop, 2);
    ASSERT_NE(button, nullptr);
    const engine::Size size = button->getContentSize();
    // The centre is taken in the button's own coordinates and then converted, so the swipe starts
    // on the button wherever the card puts it.
    const engine::Vec2 centre =
        button->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height));
    // A swipe of 60 from the centre ends on the button only if half its scaled width is more than
    // 60.
    ASSERT_GT(size.width * button->getScaleX(), 2 * 60.0f) << "the short swipes stay on it";
    swipe(centre.x, centre.x + dx, centre.y);
    advance(Shop::kPageTime);
    // A swipe to the left goes on from hero 2 to 3, one to the right goes back to 1.
    EXPECT_EQ(shop->getCurrentRole(), dx < 0 ? 3 : 1) << dx;
    // 10000 would pay for hero 2, so a press slipping through would leave 1112.
    EXPECT_EQ(coins(), 10000) << dx;
    EXPECT_EQ(readUserData(boughtKey(2).c_str(), true), 0) << dx;
    TearDown();
  }
}

TEST_F(HeroShop, EveryCardKeepsItsTextsInsideTheirBoardsAndClearOfTheIcons) {
  storeVisitedPlayer();
  Shop* shop = openShop();
  ASSERT_NE(shop, nullptr);
  using namespace HeroCardLayout;
  engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
  // The first visible sprite below `node` showing the frame, or null.
  std::function<engine::Sprite*(engine::Node*, const std::string&)> find =
      [&](engine::Node* node, const std::string& frame) -> engine::Sprite* {
    // Searches depth first, each child before what lies below it. Asking the cache whether it has
    // the frame comes first, so an unknown name simply matches nothing.
    for (engine::Node* child : node->getChildren()) {
      auto* s = dynamic_cast<engine::Sprite*>(child);
      if (s && frames->hasSpriteFrame(frame) &&
          s->isFrameDisplayed(frames->spriteFrameByName(frame)))
        return s;
      if (engine::Sprite* below = find(child, frame)) return below;
    }
    return nullptr;
  };
  const auto worldBox = [](const engine::Node* n) {
    // Maps the node's content rectangle through all its parents, so scaled and nested nodes can be
    // compared in one space.
    const engine::Size s = n->getContentSize();
    return n->nodeToWorldTransform().apply(engine::Rect(0, 0, s.width, s.height));
  };
  engine::Sprite* descBoard = find(shop->getPanel(), "ui_roleBoard_descbg.png");
  engine::Sprite* strip = find(shop->getPanel(), "ui_roleBoard_attackbg.png");
  engine::Sprite* slot = find(shop->getPanel(), "ui_main_effect_bg.png");
  ASSERT_TRUE(descBoard && strip && slot);
  const engine::Rect board = worldBox(descBoard);
  // "NOW" and "+5 LV" stand under the slots, inside the strip.
  const float captionTop =
      worldBox(strip).minY() + kAttackCaptionUp + 0.5f * kAttackCaptionSize + 1;
  // The caption's top is its centre above the strip's bottom plus half its letter size, with 1 to
  // spare.
  EXPECT_LE(captionTop, worldBox(slot).minY());

  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("hero " + std::to_string(n));
    engine::Node* card = shop->getCard(n);
    ASSERT_NE(card, nullptr);
    engine::LabelTTF* desc = nullptr;
    std::function<void(engine::Node*)> findLabel = [&](engine::Node* node) {
      for (engine::Node* child : node->getChildren()) {
        // No early stop here: the last label met wins, so the description must remain the last
        // LabelTTF in the card's tree.
        if (auto* l = dynamic_cast<engine::LabelTTF*>(child)) desc = l;
        findLabel(child);
      }
    };
    findLabel(card);
    ASSERT_NE(desc, nullptr);
    ASSERT_FALSE(desc->lines().empty());
    // The text fits its box, and the box lies inside the board, kDescPad in.
    const engine::Size box = desc->getContentSize();
    // The 0.01 here and below absorbs float rounding.
    for (const auto& line : desc->lines()) EXPECT_LE(line.width, box.width + 0.01f) << line.text;
    EXPECT_LE(desc->getLineHeight() * static_cast<float>(desc->lines().size()), box.height);
    const engine::Rect text = worldBox(desc);
    // kDescPad applies to the left and right edges only; top and bottom just have to stay within
    // the board.
    EXPECT_GE(text.minX(), board.minX() + kDescPad - 0.01f);
    EXPECT_LE(text.maxX(), board.maxX() - kDescPad + 0.01f);
    EXPECT_LE(text.maxY(), board.maxY() + 0.01f);
    EXPECT_GE(text.minY(), board.minY() + 0.01f);

    // The skill's icon ends before the plate's caption "SKILL" begins.
    engine::Sprite* plate = find(card, "ui_people_sp" + std::to_string(n) + ".png");
    ASSERT_NE(plate, nullptr);
    for (engine::Node* icon : plate->getChildren()) {
      // Half the width is added because the position is taken as the icon's centre. Scale is left
      // out on purpose, in the plate's own coordinates.
      const float right = icon->getPositionX() + 0.5f * icon->getContentSize().width;
      EXPECT_LE(right, kSkillCaptionLeft) << "at the icon's full size";
    }
  }
}
