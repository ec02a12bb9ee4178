// The prop lottery: the prize table's bounds (each inclusive, compared as
// 32-bit floats), the treasure box's timeline, and what every prize does in
// the prop shop (stock and selected hero only) and in a running game scene
// (the HUD's counters, the bonus props spent at once, the hero put on the
// field at its maximum level, play going on when the box closes).
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/HeroFigures.h"
#include "battle/RoleTables.h"
#include "battle/TWBaseRole.h"
#include "engine/AutoreleasePool.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "frame/RandomValue.h"
#include "frame/numLabel.h"
#include "rules/LotteryTable.h"
#include "session/TWGameUI.h"
#include "session/TWPropLotteryLayer.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/GameTestHelpers.h"

namespace {

using engine::Vec2;

// Builds the store key of a prop's stock: prop 3 gives "TWProp3Num". Saving and reading both go
// through it, so a test cannot write one key and check another.
std::string stockKey(int prop) { return "TWProp" + std::to_string(prop) + "Num"; }

// A draw that lands on a prize: its upper bound.
float drawFor(int result) {
  // Results count from 1 and rows from 0, so result 6 reads row 5, whose bound 98 still draws 6
  // because bounds are inclusive. result must lie in 1 to 11; a 0 would turn into a huge index
  // through the cast.
  return LotteryTable::prizeTable[static_cast<size_t>(result - 1)].upperBound;
}

// Puts a treasure box with a known draw either into a plain main scene or into a game, then lets
// the director's clock run it. Because the time is advanced by hand, a test can stop just before
// or after a moment of the box's life.
class Lottery : public SessionFixture {
 protected:
  // The prop shop's side: the main scene flag and a plain running scene.
  engine::Scene* startMainScene() {
    // The flag has to be set before a box is created, since the same box pays its prize
    // differently in the main scene and in a game.
    UserData::getInstance()->setSceneFlag(1);
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    director()->advance(1.0 / 60);
    return scene;
  }

  // A lottery at z-order 8 of parent whose draw is fixed to u.
  static TWPropLotteryLayer* openLottery(engine::Node* parent, float u) {
    TWPropLotteryLayer* lottery = TWPropLotteryLayer::create();
    // An EXPECT records the failure and goes on, and an ASSERT cannot be used in a function that
    // returns a value, so null is handed back by hand.
    EXPECT_NE(lottery, nullptr);
    if (!lottery) return nullptr;
    // The draw is fixed before the box joins its parent, so no part of its timeline can run with a
    // random one. The pointer returned owns nothing: a caller that looks at the box after it has
    // closed must hold a RefPtr.
    lottery->setFixedDraw(u);
    parent->addChild(lottery, TWPropLotteryLayer::kZOrder);
    return lottery;
  }

  // A game in play, past its start, with a hero that has no opening of its
  // own; the box is opened on it by hand, as hero 6's lucky box does.
  static constexpr int kPlainHero = 2;
  // The player is stored before the game is entered, so the scene starts with hero 2 at the level
  // asked for. The won-hero test passes 4 here to have a hero whose values must survive the prize.
  TWGame* startPlainGame(int heroLevel = 1) {
    storePlayer(kPlainHero, heroLevel);
    enterAsNewGame(kPlainHero);
    return startGameScene();
  }

  // Runs a box on the game from its creation to just after it closed.
  TWPropLotteryLayer* runLotteryInGame(TWGame* game, int result) {
    // The box leaves its parent when it closes; this reference keeps it alive so that its parent
    // can still be asked for below.
    engine::RefPtr<TWPropLotteryLayer> lottery = openLottery(game, drawFor(result));
    // The extra 0.05 s is three frames at 60 a second, enough to be past the close without
    // depending on the exact frame it falls on.
    director()->advance(TWPropLotteryLayer::kLifeTime + 0.05);
    EXPECT_EQ(lottery->getParent(), nullptr) << "the box closes itself";
    return lottery.get();
  }
};

// ---- The prize table ----------------------------------------------------------------

TEST_F(Lottery, EveryBoundIsInclusiveAndTheNextFloatAboveItIsTheNextPrize) {
  struct Case {
    float u;
    int result;
  };
  // Values outside 0 to 100 go to the nearest end: -1 draws prize 1 and 150 draws prize 11. NaN
  // compares false with every bound, so a plain walk over the rows would run off their end; the
  // rule here is that it draws prize 1.
  std::vector<Case> cases = {
      {0.0f, 1},  {35.0f, 1},   {std::nextafter(35.0f, 100.0f), 2},           {100.0f, 11},
      {-1.0f, 1}, {150.0f, 11}, {std::numeric_limits<float>::quiet_NaN(), 1},
  };
  // Each row adds its own edge: 35 belongs to prize 1 and the float just above it to prize 2. The
  // last row has no prize above it, so it adds its bound alone.
  for (const LotteryTable::LotteryPrize& row : LotteryTable::prizeTable) {
    cases.push_back({row.upperBound, row.result});
    if (row.result < LotteryTable::kPrizeCount) {
      // Both arguments are floats, so this steps by one float. A comparison made with bounds kept
      // as doubles could put such a neighbour on the wrong side.
      cases.push_back({std::nextafter(row.upperBound, 100.0f), row.result + 1});
      cases.push_back({std::nextafter(row.upperBound, 0.0f), row.result});
    }
  }
  for (const Case& c : cases) EXPECT_EQ(LotteryTable::drawLottery(c.u), c.result) << "u = " << c.u;
}

TEST_F(Lottery, BoundsAreTheTablesChancesKeptAsFloats) {
  // The f suffix matters: the rows are compared for exact equality, and 98.6 as a double is not
  // the same number as 98.6f. The width of a row is its chance, so prize 2 has 51 - 35 = 16 in
  // 100, the five props share 97, and the six heroes share the last 3.
  const float bounds[] = {35, 51, 71, 82, 97, 98, 98.6f, 99, 99.4f, 99.8f, 100};
  for (int r = 1; r <= LotteryTable::kPrizeCount; ++r) {
    const LotteryTable::LotteryPrize* row = LotteryTable::prizeFor(r);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->result, r);
    EXPECT_EQ(row->upperBound, bounds[r - 1]) << "row " << r;
    // A row carries either a prop or a hero, and 0 stands for none. Results 1 to 5 are the props
    // of the same number; results 6 to 11 are heroes 3 to 8.
    EXPECT_EQ(row->prop, r <= 5 ? r : 0);
    EXPECT_EQ(row->hero, r >= 6 ? r - 3 : 0);
    EXPECT_EQ(LotteryTable::propForResult(r), row->prop);
    EXPECT_EQ(LotteryTable::heroForResult(r), row->hero);
    const std::string picture = r <= 5 ? "ui_lottery_prop_" + std::to_string(r) + ".png"
                                       : "ui_lottery_people" + std::to_string(r - 3) + ".png";
    EXPECT_EQ(row->picture, picture);
  }
  // Results with no row give a null prize, while the two number lookups give 0, so a caller of
  // those needs no null check.
  for (int r : {LotteryTable::kNoResult, 0, 12}) {
    EXPECT_EQ(LotteryTable::prizeFor(r), nullptr);
    EXPECT_EQ(LotteryTable::propForResult(r), 0);
    EXPECT_EQ(LotteryTable::heroForResult(r), 0);
  }
}

// ---- The box ------------------------------------------------------------------------

TEST_F(Lottery, BoxJumpsInOpensDrawsThenShowsTheCardAndClosesAfterwards) {
  engine::Scene* scene = startMainScene();
  TouchCounter* below = TouchCounter::create();
  scene->addChild(below, 1);
  // Held by reference because the test goes on asking the layer for its parent after it has closed
  // itself.
  engine::RefPtr<TWPropLotteryLayer> lottery = TWPropLotteryLayer::create();
  ASSERT_TRUE(lottery);
  // 60 lies above prize 2's bound of 51 and within prize 3's of 71, so the prize is prop 3.
  lottery->setFixedDraw(60.0f);
  scene->addChild(lottery.get(), TWPropLotteryLayer::kZOrder);
  const engine::Size W = director()->getWinSize();
  engine::Sprite* box = lottery->getBox();
  EXPECT_FLOAT_EQ(box->getPositionX(), -box->getContentSize().width);
  EXPECT_FLOAT_EQ(box->getPositionY(), 0.75f * W.height);
  EXPECT_EQ(lottery->getBatch()->getCapacity(), 29u);
  // Earlier sounds are dropped so that the last effect found below must come from the box.
  audio()->clear();

  // The card's stages listed further down add up to 4.75 s and the box closes at 6.7 s, which puts
  // the draw at 1.95 s. The checks at 1.9 s and 2.0 s stand on either side of it.
  director()->advance(1.9);
  EXPECT_EQ(lottery->getResult(), LotteryTable::kNoResult) << "still opening";
  EXPECT_EQ(lottery->getCard(), nullptr);
  EXPECT_FLOAT_EQ(box->getPositionX(), 0.5f * W.width);
  EXPECT_FLOAT_EQ(box->getPositionY(), 0.5f * W.height);
  EXPECT_TRUE(box->isFrameDisplayed(
      engine::SpriteFrameCache::getInstance()->spriteFrameByName("ui_lottery_box_3.png")));

  director()->advance(0.1);
  EXPECT_EQ(lottery->getResult(), 3) << "u = 60 is a brush";
  const auto effects = audio()->eventsOfKind("effect");
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects.back().name, "game_sound_chest.mp3");
  engine::Sprite* card = lottery->getCard();
  ASSERT_NE(card, nullptr);
  EXPECT_FLOAT_EQ(card->getScale(), 0.0f);
  ASSERT_EQ(card->getChildrenCount(), 1u);
  // The cast and front() rely on the assert just above that the card has exactly one child.
  auto* picture = static_cast<engine::Sprite*>(card->getChildren().front());
  EXPECT_TRUE(picture->isFrameDisplayed(
      engine::SpriteFrameCache::getInstance()->spriteFrameByName("ui_lottery_prop_3.png")));
  EXPECT_EQ(picture->getOpacity(), 0);
  EXPECT_EQ(readUserData("TWProp3Num", true), 0) << "the prize is applied at the close";

  // Touches below are kept off for the box's whole life.
  auto* touch = director()->getTouchDispatcher();
  touch->touchBegan(Vec2(320, 300));
  touch->touchEnded(Vec2(320, 300));
  EXPECT_EQ(below->touches, 0);

  // Card: 0.75 s, grows in 0.5 s, 1 s, rises for 2 s, 0.5 s: closes at 6.7 s.
  director()->advance(1.3);
  // Now 3.3 s, or 1.35 s into the card: it was full size after 0.75 + 0.5 = 1.25 s, while its
  // picture is still halfway through its fade. The next step reaches 1.6 s, past the end of that
  // fade.
  EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
  EXPECT_LT(picture->getOpacity(), 255) << "the picture fades in from 1 s to 1.5 s";
  director()->advance(0.25);
  EXPECT_EQ(picture->getOpacity(), 255);
  director()->advance(3.1);
  EXPECT_NE(lottery->getParent(), nullptr) << "still shown at 6.65 s";
  // At 4.7 s into the card the rise, which ended at 4.25 s, is over, and the card rests in its
  // last half second.
  EXPECT_FLOAT_EQ(card->getPositionX(), 0.5f * W.width);
  EXPECT_FLOAT_EQ(card->getPositionY(), 0.75f * W.height);
  EXPECT_EQ(card->getOpacity(), 100);
  director()->advance(0.1);
  EXPECT_EQ(lottery->getParent(), nullptr);
  EXPECT_EQ(readUserData("TWProp3Num", true), 1);

  // The same touch at the same point now arrives, which shows that it was the box that held it
  // back before and not the place touched.
  touch->touchBegan(Vec2(320, 300));
  touch->touchEnded(Vec2(320, 300));
  EXPECT_EQ(below->touches, 1);

  // The test's own reference has to go first. The frame and the drained pool then let go of what
  // else may hold the layer, and its sheet can be unloaded.
  lottery.reset();
  director()->advance(1.0 / 60);
  engine::AutoreleasePool::current().drain();
  EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("ui_lottery_box_1.png"))
      << "the sheet's frames go with the layer";
}

TEST_F(Lottery, UnfixedDrawIsRandomValueZeroToHundred) {
  for (uint32_t seed : {1u, 2u, 3u, 42u, 1234u}) {
    // The seed is set twice: once to work out the expected prize from a single RANDOMVALUE, and
    // again right before the box is created. The match holds as long as the box takes no other
    // random number ahead of its draw, since that would shift the sequence.
    engine::seedRandom(seed);
    const int expected = LotteryTable::drawLottery(RANDOMVALUE(0.0f, 100.0f));
    engine::Scene* scene = startMainScene();
    engine::seedRandom(seed);
    engine::RefPtr<TWPropLotteryLayer> lottery = TWPropLotteryLayer::create();
    ASSERT_TRUE(lottery);
    scene->addChild(lottery.get(), TWPropLotteryLayer::kZOrder);
    director()->advance(2.0);
    EXPECT_EQ(lottery->getResult(), expected) << "seed " << seed;
    // The director goes at the end of each round, so the next seed starts on a new one with no
    // scene running.
    engine::Director::destroyInstance();
  }
}

// ---- In the prop shop ---------------------------------------------------------------

TEST_F(Lottery, InTheMainSceneAPropPrizeOnlyAddsToItsStock) {
  for (int prop = 1; prop <= 5; ++prop) {
    // All five stocks go back to 7 in every round, so the won prop must read 8 and a prize added
    // to the wrong prop would show as well.
    for (int p = 1; p <= 5; ++p) saveUserData(stockKey(p).c_str(), 7, true);
    engine::Scene* scene = startMainScene();
    int heard = 0;
    TWPropLotteryLayer* lottery = openLottery(scene, drawFor(prop));
    ASSERT_NE(lottery, nullptr);
    // The listener writes to a local by reference. That holds because the box closes within this
    // round, while heard is still in scope; if it were not called, heard would stay 0.
    lottery->setPrizeListener([&heard](int result) { heard = result; });
    director()->advance(TWPropLotteryLayer::kLifeTime + 0.05);
    for (int p = 1; p <= 5; ++p) {
      EXPECT_EQ(readUserData(stockKey(p).c_str(), true), p == prop ? 8 : 7)
          << "prize " << prop << ", prop " << p;
    }
    EXPECT_EQ(heard, prop) << "the prop shop hears of the prize";
    engine::Director::destroyInstance();
  }
}

TEST_F(Lottery, InTheMainSceneAWonHeroIsOnlySelectedForTheNextGame) {
  for (int result = 6; result <= 11; ++result) {
    const int hero = result - 3;
    // The round before leaves its won hero selected, so each round starts again from hero 2, both
    // in the store and in the running session.
    saveUserData("TWSelRole", 2, false);
    UserData::getInstance()->lendHero(2);
    const std::string level = "TWRole" + std::to_string(hero) + "_LV";
    const std::string bought = "TWRole" + std::to_string(hero) + "Buy";
    engine::Scene* scene = startMainScene();
    openLottery(scene, drawFor(result));
    director()->advance(TWPropLotteryLayer::kLifeTime + 0.05);
    // The won hero is selected in memory while the stored choice still reads 2, so the two reads
    // must differ here.
    EXPECT_EQ(UserData::getInstance()->getSelRole(), hero);
    EXPECT_EQ(readUserData("TWSelRole", false), 2) << "nothing is stored";
    EXPECT_EQ(readUserData(level.c_str(), true), 0) << "the hero keeps its own stored level";
    EXPECT_EQ(readUserData(bought.c_str(), true), 0);
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(readUserData(stockKey(p).c_str(), true), 0);
    engine::Director::destroyInstance();
  }
}

// ---- In the game scene --------------------------------------------------------------

TEST_F(Lottery, InTheGameAWonPropGoesToStockAndCounterShownAtMostFive) {
  struct Case {
    int prop;
    int stock;
    int tag;
  };
  // The stock has no upper limit here but the counter stops at five: from 2 the two read 3 and 3,
  // from 4 they read 5 and 5, and from 9 they read 10 and 5.
  const Case cases[] = {{1, 2, TWGameUI::kTagMagicStar},
                        {2, 0, TWGameUI::kTagBomb},
                        {3, 4, TWGameUI::kTagBrush},
                        {1, 5, TWGameUI::kTagMagicStar},
                        {2, 9, TWGameUI::kTagBomb}};
  bool first = true;
  for (const Case& c : cases) {
    if (!first) {
      // The test framework sets the fixture up once per test, so each further case renews it by
      // hand to get a new store and game. The first case uses the set-up already made.
      TearDown();
      SetUp();
    }
    first = false;
    saveUserData(stockKey(c.prop).c_str(), c.stock, true);
    TWGame* game = startPlainGame();
    ASSERT_NE(game, nullptr);
    TWGameUI* hud = controller()->getGameUI();
    ASSERT_NE(hud, nullptr);
    runLotteryInGame(game, c.prop);
    const int shown = std::min(c.stock + 1, 5);
    EXPECT_EQ(readUserData(stockKey(c.prop).c_str(), true), c.stock + 1) << "prop " << c.prop;
    EXPECT_EQ(shownNumber(hud->getPropBadge(c.tag), "num1_"), shown)
        << "prop " << c.prop << " from " << c.stock;
    const int count = c.prop == 1   ? hud->getMagicStarCount()
                      : c.prop == 2 ? hud->getBombCount()
                                    : hud->getBrushCount();
    EXPECT_EQ(count, shown) << "the won prop can be used in this game";
  }
}

// A game uses at most five of a prop. The box opens before play: a new
// game's count is still its whole allowance, min(stock, 5), and the prize
// adds one up to five; a continued game's count is what its save left after
// uses nobody knows any more, so its prize only goes to the stock.
TEST(LotteryTable, APrizeAddsOneToANewGamesCountUpToFive) {
  // Each row is the count before, whether the game is continued, and the count after. A new game's
  // 4 becomes 5 and 5 stays; 7 is not cut down to 5, and -3 counts as empty and becomes 1. A
  // continued game keeps its count whatever it is.
  const int cases[][3] = {{0, 0, 1},  {2, 0, 3}, {4, 0, 5}, {5, 0, 5}, {7, 0, 7},
                          {-3, 0, 1}, {0, 1, 0}, {2, 1, 2}, {7, 1, 7}};
  for (const auto& c : cases)
    EXPECT_EQ(LotteryTable::gameCountAfterPrize(c[0], 5, c[1] != 0), c[2])
        << "from " << c[0] << (c[1] ? ", continued" : "");
}

TEST_F(Lottery, InAContinuedGameAPrizeGoesToTheStockAndTheBadgeShowsTheGamesCount) {
  // Left with two of its bombs: the save says 2, whatever was used before.
  saveUserData(stockKey(2).c_str(), 6, true);
  saveUserData("TWProp1Num_Save", 1, true);
  saveUserData("TWProp2Num_Save", 2, true);
  saveUserData("TWProp3Num_Save", 1, true);
  storePlayer(kPlainHero, 1);
  enterAsNewGame(kPlainHero);
  // Start mode 2 makes the scene take its counts from the save. The stock of 6 would give min(6,
  // 5) = 5 bombs, so the 2 asserted below shows which source was used.
  UserData::getInstance()->setStartMode(2);
  TWGame* game = startGameScene();
  ASSERT_NE(game, nullptr);
  TWGameUI* hud = controller()->getGameUI();
  ASSERT_NE(hud, nullptr);
  ASSERT_EQ(hud->getBombCount(), 2);
  runLotteryInGame(game, 2);
  EXPECT_EQ(readUserData(stockKey(2).c_str(), true), 7);
  EXPECT_EQ(hud->getBombCount(), 2) << "not a fresh five for a game that has spent some";
  EXPECT_EQ(shownNumber(hud->getPropBadge(TWGameUI::kTagBomb), "num1_"), 2);
}

TEST_F(Lottery, InTheGameABonusPropIsSpentAtOnce) {
  for (int prop : {4, 5}) {
    if (prop == 5) {
      TearDown();
      SetUp();
    }
    TWGame* game = startPlainGame();
    ASSERT_NE(game, nullptr);
    TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
    ASSERT_NE(battle, nullptr);
    // Both bonuses must be off before the box, or finding one on afterwards would prove nothing
    // about the prize.
    ASSERT_FALSE(battle->getIsScoreAdd());
    ASSERT_FALSE(battle->getIsLifeAdd());
    runLotteryInGame(game, prop);
    // The stock starts empty and ends empty although a prop was won: it went straight into the
    // bonus. Prop 4 switches on the score bonus and prop 5 the life bonus, each leaving the other
    // off.
    EXPECT_EQ(readUserData(stockKey(prop).c_str(), true), 0) << "the stock does not stay raised";
    EXPECT_EQ(battle->getIsScoreAdd(), prop == 4);
    EXPECT_EQ(battle->getIsLifeAdd(), prop == 5);
    EXPECT_NE(battle->getChildByTag(prop == 4 ? TWRoleTimeLayer::kScorePropIconTag
                                              : TWRoleTimeLayer::kLifePropIconTag),
              nullptr);
  }
}

TEST_F(Lottery, InTheGameAWonHeroTakesTheFieldAtItsMaximumLevelForThisGameOnly) {
  const std::vector<const std::type_info*> classes = {&typeid(TWRole3), &typeid(TWRole4),
                                                      &typeid(TWRole5), &typeid(TWRole6),
                                                      &typeid(TWRole7), &typeid(TWRole8)};
  for (int result = 6; result <= 11; ++result) {
    if (result != 6) {
      TearDown();
      SetUp();
    }
    const int hero = result - 3;
    TWGame* game = startPlainGame(4);
    ASSERT_NE(game, nullptr);
    // A copy, not a reference, so the comparison after the box would notice a change. The prize
    // replaces the active role and must leave the role computed from the player's own hero as it
    // was.
    const Role_Struct before = game->getComputedRole();
    TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
    ASSERT_NE(battle, nullptr);
    TWBaseRole* oldHero = battle->getMainRole();
    runLotteryInGame(game, result);

    // The expected role comes from the tables alone, so it does not depend on the hero being
    // bought or on a stored level.
    const Role_Struct expected =
        RoleTables::computeRole(hero, RoleTables::roleBaseRow(hero).maxLevel);
    EXPECT_EQ(game->getActiveRole(), expected) << "hero " << hero << " unowned, never upgraded";
    EXPECT_EQ(game->getActiveRole().level, RoleTables::roleBaseRow(hero).maxLevel);
    EXPECT_EQ(game->getComputedRole(), before);
    EXPECT_EQ(game->getRunHero(), hero);
    EXPECT_EQ(UserData::getInstance()->getSelRole(), kPlainHero) << "the selected hero stays";
    EXPECT_EQ(readUserData("TWSelRole", false), kPlainHero);

    // The old hero walks off in 0.3 s, the new one walks in.
    director()->advance(0.4);
    TWBaseRole* newHero = battle->getMainRole();
    ASSERT_NE(newHero, nullptr);
    EXPECT_NE(newHero, oldHero);
    // typeid of the object pointed to gives its real class, so this checks that the hero was built
    // as its own type. The list starts at hero 3, hence hero - 3.
    EXPECT_EQ(typeid(*newHero), *classes[static_cast<size_t>(hero - 3)]);
  }
  // The scene gives the stored hero back when it goes.
  director()->replaceScene(engine::Scene::create());
  // Time has to pass for the director to change scenes and let the old game go, and it is that
  // leaving which is checked here.
  director()->advance(0.1);
  EXPECT_EQ(UserData::getInstance()->getSelRole(), kPlainHero);
}

TEST_F(Lottery, InTheGamePlayGoesOnWhenTheBoxCloses) {
  TWGame* game = startPlainGame();
  ASSERT_NE(game, nullptr);
  // The level banner serves as the sign that the level has started, so it must be missing before
  // the box opens.
  ASSERT_EQ(game->getLevelBanner(), nullptr);
  engine::RefPtr<TWPropLotteryLayer> lottery = openLottery(game, drawFor(1));
  EXPECT_EQ(TWPropLotteryLayer::findIn(game), lottery.get());
  // Stops 0.05 s short of the close; the step of 0.1 s below then crosses it, so the banner's
  // arrival is tied to the close.
  director()->advance(TWPropLotteryLayer::kLifeTime - 0.05);
  EXPECT_EQ(lottery->getParent(), game);
  EXPECT_EQ(game->getLevelBanner(), nullptr) << "the game waits for the box";
  director()->advance(0.1);
  EXPECT_EQ(lottery->getParent(), nullptr);
  EXPECT_EQ(TWPropLotteryLayer::findIn(game), nullptr);
  EXPECT_NE(game->getLevelBanner(), nullptr) << "closeLuckyBoxLayer_CallBack starts the level";
}

}  // namespace
