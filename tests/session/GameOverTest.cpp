// The game-over screen in a whole game scene on the virtual clock with the
// resource pack: the revive offer and its bomb countdown, the price (paid,
// refused, free for hero 7), the statistics count-up and the coins it pays,
// the day's missions, the top-ten board, a touch that skips the count, the
// restart back to the main scene, and the host's external call.
#include <algorithm>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "battle/TWBaseRole.h"
#include "engine/JniHelper.h"
#include "engine/KeyValueStore.h"
#include "engine/MenuItemSprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "frame/MyEffectNum.h"
#include "frame/NRVEatMenu.h"
#include "frame/TWChangeScenes.h"
#include "frame/numLabel.h"
#include "online/BestScores.h"
#include "online/ExternalCall.h"
#include "session/LevelTables.h"
#include "session/TWGameOverLayer.h"
#include "tests/support/HeldStoreLock.h"

namespace {

using engine::JniHelper;

// Java class path in the slash form JNI uses. The host stubs are registered under it, and the last
// test expects it back as the className of the recorded call.
constexpr const char* kActivity = "com/tarsel/app/tileWarden";
constexpr double kFrame = 1.0 / 60;
// From the screen's creation: the revive button has arrived (1.75 s) and
// waited (0.3 s), the explosions run 0.4 s, then the bombs.
constexpr double kUntilBombs = 2.45;
// 8.45 s after creation: the bombs at 2.45 s, then four countdown steps of 1.5 s each.
constexpr double kUntilExpiry = kUntilBombs + 6.0;

// Kept at namespace scope because the scene factory is handed over as a plain function pointer and
// can carry no state of its own.
int mainScenesBuilt = 0;
engine::Scene* fakeMainScene() {
  ++mainScenesBuilt;
  return engine::Scene::create();
}

class GameOver : public SessionFixture {
 protected:
  // The fixture forgets the host's registrations between tests.
  void SetUp() override {
    SessionFixture::SetUp();
    // The counter outlives a single test, so it has to go back to zero here, or a later test would
    // see scenes built by an earlier one.
    mainScenesBuilt = 0;
  }

  // A host whose activity answers, so external calls are recorded.
  static void installHost() {
    JniHelper::registerStaticMethod(kActivity, "getActivity",
                                    [](const auto&) { return std::string("activity"); });
    // The Java method is void, as the signature in the last test shows, so this answer is just an
    // empty string.
    JniHelper::registerStaticMethod(kActivity, "callExternal",
                                    [](const auto&) { return std::string(); });
  }
  // Collects the first argument of each recorded callExternal, in call order. Arguments are
  // optional values, so a call without arguments or with a null first one is passed over instead
  // of being dereferenced.
  static std::vector<std::string> externalCodes() {
    std::vector<std::string> codes;
    for (const JniHelper::Call& c : JniHelper::calls()) {
      if (c.methodName == "callExternal" && !c.args.empty() && c.args[0])
        codes.push_back(*c.args[0]);
    }
    return codes;
  }

  // A game of `hero` at `level` that fails level `mission` with `score` (the
  // score it starts with), up to the moment the game-over screen is added.
  TWGame* failLevel(int score, int hero = 1, int level = 1, int mission = 1) {
    // The player's numbers are stored before the game is entered and its scene started, so that
    // the scene finds them. A null result means that no scene or no screen came up; tests assert
    // on it before they touch over_.
    storePlayer(hero, level, mission, score);
    enterAsNewGame(hero);
    TWGame* g = startGameScene();
    if (!g) return nullptr;
    return failAgain(g) ? g : nullptr;
  }

  // The board ends short of the goal; the unpass banner runs its path (2 s)
  // and the scene opens the screen, which is then just made.
  bool failAgain(TWGame* g) {
    // Taken before the game ends: a test may call this twice, and a log line left by the first
    // game over must not end the second wait at once.
    const int waiting = logLinesWith("game over screen not built yet");
    g->gameOver();
    // Most of the banner's 2 s passes in one go, the rest frame by frame. The wait thus stops in
    // the frame that brings the screen, and the times measured from its creation are right to
    // about a frame.
    director()->advance(1.9);
    advanceUntil(
        [&] {
          return g->getChildByTag(TWGame::kTagGameOver) != nullptr ||
                 logLinesWith("game over screen not built yet") > waiting;
        },
        0.5);
    over_ = openedScreen(g);
    return over_ != nullptr;
  }

  // The screen the game scene opened after the banner, or (while the scene
  // does not open one yet) one added as the scene adds it.
  static TWGameOverLayer* openedScreen(TWGame* g) {
    // The cast gives null both for a missing child and for a child of another type; in either case
    // a screen is made here. If create() fails, the null goes on to failAgain, which reports
    // false.
    auto* layer = dynamic_cast<TWGameOverLayer*>(g->getChildByTag(TWGame::kTagGameOver));
    if (layer) return layer;
    layer = TWGameOverLayer::create();
    if (layer) g->addChild(layer, TWGame::kZGameOver, TWGame::kTagGameOver);
    return layer;
  }

  // A node's position is relative to its parent, so it is the parent that converts it into the
  // world coordinates tap() needs.
  static engine::Vec2 worldOf(engine::Node* n) {
    return n->getParent()->convertToWorldSpace(n->getPosition());
  }
  // Press and release at the same point with no time between them: the virtual clock stands still,
  // so whatever a test checks right after a tap was done inside the touch handlers.
  static void tap(engine::Vec2 at) {
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    touches->touchBegan(at);
    touches->touchEnded(at);
  }
  // Null when the menu has no child with that tag, which tests use to show that a button is gone.
  // Needs over_ to be set.
  engine::Node* menuChild(int tag) const { return over_->getMenu()->getChildByTag(tag); }

  // Counts over the whole audio log. Tests that care only about the sounds of one tap take a mark
  // in the log and use effectsSince instead.
  int effectsNamed(const std::string& name) const {
    int n = 0;
    for (const auto& e : audio()->eventsOfKind("effect")) n += e.name == name ? 1 : 0;
    return n;
  }

  // Frames until pred holds, at most `limit` seconds; the time it took.
  template <class Pred>
  double advanceUntil(Pred pred, double limit) {
    // The predicate is asked before the first frame and again after each one, so a predicate that
    // records values also sees the starting state. The returned time does not tell success from
    // running out of time; callers check the state afterwards.
    double t = 0;
    while (!pred() && t < limit) {
      director()->advance(kFrame);
      t += kFrame;
    }
    return t;
  }

  // Lets the offer run out and the statistics count to their end.
  void runToDone() {
    // Counted from the screen's creation, so call it before the clock has moved on. It waits for
    // the button as well as the phase, since after a full count the button may come a moment later
    // than "done".
    director()->advance(kUntilExpiry + 0.2);
    advanceUntil(
        [this] {
          return over_->getPhase() == "done" && menuChild(TWGameOverLayer::kTagRestartButton);
        },
        10.0);
  }

  // Not owned: the scene graph holds the screen. Each failAgain sets it anew, and once the screen
  // has removed itself it must not be used, which is why the revive test asks the game for the
  // child by tag instead.
  TWGameOverLayer* over_ = nullptr;
};

TEST_F(GameOver, TheOfferRunsOutSixSecondsAfterTheBombsWithACountdownSound) {
  // Starts the count at zero, so that the check at the end speaks for this game and screen alone.
  engine::resetMissingResourceCount();
  TWGame* g = failLevel(700);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(over_->getPhase(), "revive");
  EXPECT_EQ(over_->getCountdown(), 3);
  ASSERT_NE(menuChild(TWGameOverLayer::kTagReviveButton), nullptr);
  ASSERT_NE(over_->getHeroFigure(), nullptr);
  EXPECT_FALSE(over_->getHeroFigure()->isVisible()) << "the crying hero shows after 1.6 s";
  director()->advance(1.7);
  EXPECT_TRUE(over_->getHeroFigure()->isVisible());

  engine::SpriteBatchNode* batch = over_->getBatch();
  ASSERT_NE(batch, nullptr);
  // The 1.7 s already played are added back, as advanceUntil measures only its own wait. Stepping
  // in whole frames makes the time slightly late, hence the two frames of tolerance.
  const double bombsAt =
      1.7 +
      advanceUntil([&] { return batch->getChildByTag(TWGameOverLayer::kTagBomb) != nullptr; }, 3.0);
  EXPECT_NEAR(bombsAt, kUntilBombs, 2 * kFrame);
  ASSERT_NE(batch->getChildByTag(TWGameOverLayer::kTagBomb + 1), nullptr);
  ASSERT_NE(over_->getCountdownDigit(0), nullptr);
  EXPECT_EQ(effectsNamed("game_sound_24.mp3"), 0);

  // 3 → 2 → 1 → 0 at 1.5 s steps, each with the tick, then the expiry.
  std::vector<int> seen;
  // Notes each new countdown value before it tests for the end, so the -1 set by the expiry itself
  // is still recorded.
  const double expiredAfter = advanceUntil(
      [&] {
        if (seen.empty() || seen.back() != over_->getCountdown())
          seen.push_back(over_->getCountdown());
        return !over_->isReviveOffered();
      },
      8.0);
  // Four steps of 1.5 s: 3 to 2, 2 to 1, 1 to 0, and 0 to -1, which ends the offer.
  EXPECT_NEAR(expiredAfter, 6.0, 2 * kFrame);
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, -1}));
  // Three ticks for four steps, because the last step is the expiry and has no tick.
  EXPECT_EQ(effectsNamed("game_sound_24.mp3"), 3);
  EXPECT_EQ(effectsNamed("game_sound_3.mp3"), 1);

  // Everything of the offer is gone and the statistics begin.
  EXPECT_EQ(over_->getPhase(), "score");
  // Both the getter and the child lookup are checked: the figure must have left the screen, and
  // the screen must not hand out a pointer to it any longer.
  EXPECT_EQ(over_->getHeroFigure(), nullptr);
  EXPECT_EQ(g->getChildByTag(TWGame::kTagGameOver)->getChildByTag(TWGameOverLayer::kTagHero),
            nullptr);
  EXPECT_EQ(batch->getChildByTag(TWGameOverLayer::kTagBomb), nullptr);
  EXPECT_EQ(batch->getChildByTag(TWGameOverLayer::kTagBomb + 1), nullptr);
  EXPECT_EQ(over_->getCountdownDigit(0), nullptr);
  EXPECT_EQ(menuChild(TWGameOverLayer::kTagReviveButton), nullptr);
  EXPECT_EQ(g->getReviveCount(), 0);
  // The finished game is counted when the statistics begin, not when the board ends; the revive
  // test relies on the same rule.
  EXPECT_EQ(readUserData("TWMissionAch_2", true), 1);
  EXPECT_EQ(engine::missingResourceCount(), 0) << "every frame and sound of the screen exists";
}

TEST_F(GameOver, ReviveChargesOnceAndReplaysTheLevelWithTheScoreKept) {
  saveUserData("TWCoinNum", 2500, true);
  TWGame* g = failLevel(700);
  ASSERT_NE(g, nullptr);
  director()->advance(2.2);  // the button has arrived
  engine::Node* button = menuChild(TWGameOverLayer::kTagReviveButton);
  ASSERT_NE(button, nullptr);
  const engine::Vec2 at = worldOf(button);
  // A position in the audio log; effectsSince returns only what was played after it.
  const size_t before = audio()->events().size();
  tap(at);
  tap(at);  // a second press while the screen folds away
  // 2500 - 1000 = 1500. If the second tap were charged as well, 500 would be left.
  EXPECT_EQ(readUserData("TWCoinNum", true), 1500) << "1000 coins, once";
  EXPECT_EQ(audio()->effectsSince(before), (std::vector<std::string>{"game_sound_12.mp3"}));
  EXPECT_EQ(g->getReviveCount(), 1);
  // The life is full straight after the tap, before the screen has folded away.
  EXPECT_FLOAT_EQ(g->getRoleLife(), g->getRoleMaxLife());

  director()->advance(0.3);
  EXPECT_EQ(g->getChildByTag(TWGame::kTagGameOver), nullptr) << "the screen folds up and goes";
  EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("ui_gameover_bg.png"))
      << "its sheet goes with it";
  director()->advance(2.5 + 2.05 + 0.3);
  EXPECT_TRUE(g->getIsRunning()) << "the same level is in play again";
  EXPECT_EQ(g->getMissionLv(), 1);
  EXPECT_EQ(g->getScore(), 700);
  EXPECT_EQ(readUserData("TWMissionAch_2", true), 0) << "a revived game is not finished";
  EXPECT_EQ(readUserData("TWCoinNum", true), 1500) << "nothing paid out for a revived game";

  // A second game over in the same game offers no revive and goes straight to the statistics.
  ASSERT_TRUE(failAgain(g));
  EXPECT_EQ(over_->getPhase(), "score");
  EXPECT_FALSE(over_->isReviveOffered());
  EXPECT_EQ(menuChild(TWGameOverLayer::kTagReviveButton), nullptr);
  // 1.25 s is just past the sound's delay of 1.2 s; the 0.8 s below bring the total to 2.05 s,
  // just past the 2 s after which the statistics are built.
  director()->advance(1.25);
  EXPECT_EQ(effectsNamed("game_sound_22.mp3"), 1) << "the statistics sound comes first";
  EXPECT_EQ(over_->getShownStage(), 0) << "the statistics come after 2 s";
  director()->advance(0.8);
  EXPECT_EQ(over_->getShownStage(), 1);
  // Paid on top of the 1500 left after the revive, for level 1 with the kept score of 700.
  EXPECT_EQ(readUserData("TWCoinNum", true), 1500 + LevelTables::levelRewardCoins(1, 700));
  EXPECT_EQ(readUserData("TWMissionAch_2", true), 1) << "the game is finished now";
}

TEST_F(GameOver, TooFewCoinsRefuseTheReviveAndTheCountdownGoesOn) {
  // One coin short of the price.
  saveUserData("TWCoinNum", 999, true);
  TWGame* g = failLevel(700);
  ASSERT_NE(g, nullptr);
  // At 3.0 s the button has arrived and the bombs, due at 2.45 s, are already counting, so the
  // refusal falls into a running countdown.
  director()->advance(3.0);
  engine::Node* button = menuChild(TWGameOverLayer::kTagReviveButton);
  ASSERT_NE(button, nullptr);
  const size_t before = audio()->events().size();
  tap(worldOf(button));
  // The press makes its usual sound first, the refusal follows with a second one. A paid revive
  // plays only the first.
  EXPECT_EQ(audio()->effectsSince(before),
            (std::vector<std::string>{"game_sound_12.mp3", "menu_sound2.mp3"}));
  EXPECT_EQ(readUserData("TWCoinNum", true), 999);
  EXPECT_EQ(g->getReviveCount(), 0);
  EXPECT_EQ(over_->getPhase(), "revive");
  // Brings the time to 8.55 s after creation, 0.1 s past the normal expiry: the refused press has
  // neither stopped the countdown nor started it afresh.
  director()->advance(kUntilExpiry - 3.0 + 0.1);
  EXPECT_EQ(over_->getPhase(), "score") << "the offer still runs out";
}

TEST_F(GameOver, AReviveTheStoreCannotPayForIsNotTaken) {
  saveUserData("TWCoinNum", 2500, true);
  TWGame* g = failLevel(700);
  ASSERT_NE(g, nullptr);
  director()->advance(2.2);
  engine::Node* button = menuChild(TWGameOverLayer::kTagReviveButton);
  ASSERT_NE(button, nullptr);
  {
    // While the lock is held the payment cannot be written, though there are coins enough. The
    // block ends before the balance is read, so the checks and the second tap find the store free
    // again.
    HeldStoreLock lock;
    tap(worldOf(button));
  }
  EXPECT_EQ(readUserData("TWCoinNum", true), 2500);
  EXPECT_EQ(g->getReviveCount(), 0);
  EXPECT_EQ(over_->getPhase(), "revive") << "the offer goes on";
  // The same button still works after the failed payment, and the price is taken once for both
  // presses: 2500 - 1000 = 1500.
  tap(worldOf(button));
  EXPECT_EQ(g->getReviveCount(), 1);
  EXPECT_EQ(readUserData("TWCoinNum", true), 1500);
}

TEST_F(GameOver, ExactlyThePriceRevivesAndLeavesNothing) {
  // The edge of the price check: a balance equal to the price is enough, and 1000 - 1000 leaves 0.
  saveUserData("TWCoinNum", TWGameOverLayer::kRevivePrice, true);
  TWGame* g = failLevel(700);
  ASSERT_NE(g, nullptr);
  director()->advance(2.2);
  engine::Node* button = menuChild(TWGameOverLayer::kTagReviveButton);
  ASSERT_NE(button, nullptr);
  tap(worldOf(button));
  EXPECT_EQ(g->getReviveCount(), 1);
  EXPECT_EQ(readUserData("TWCoinNum", true), 0);
}

TEST_F(GameOver, TheFreeHeroRevivesWithoutPayingAndShowsNoPrice) {
  // Far below the price, so a revive that tried to charge this hero would be refused.
  saveUserData("TWCoinNum", 50, true);
  TWGame* g = failLevel(700, 7);
  ASSERT_NE(g, nullptr);
  auto* button =
      dynamic_cast<engine::MenuItemSprite*>(menuChild(TWGameOverLayer::kTagReviveButton));
  ASSERT_NE(button, nullptr);
  // The price hangs on the button's normal image, as the next test shows, so an image without
  // children means no price.
  EXPECT_EQ(button->getNormalImage()->getChildrenCount(), 0u) << "no price on the button";
  director()->advance(2.2);
  tap(worldOf(button));
  EXPECT_EQ(g->getReviveCount(), 1);
  EXPECT_EQ(readUserData("TWCoinNum", true), 50);
}

TEST_F(GameOver, TheReviveButtonShowsItsPrice) {
  TWGame* g = failLevel(700, 2);
  ASSERT_NE(g, nullptr);
  auto* button =
      dynamic_cast<engine::MenuItemSprite*>(menuChild(TWGameOverLayer::kTagReviveButton));
  ASSERT_NE(button, nullptr);
  // The price is nested: the button's image holds a coin, and the coin holds the number. Each
  // level is asserted before the next is reached through index 0.
  ASSERT_EQ(button->getNormalImage()->getChildrenCount(), 1u);
  engine::Node* coin = button->getNormalImage()->getChildren()[0];
  EXPECT_FLOAT_EQ(coin->getScale(), 0.9f);
  ASSERT_EQ(coin->getChildrenCount(), 1u);
  auto* price = dynamic_cast<MyEffectNum*>(coin->getChildren()[0]);
  ASSERT_NE(price, nullptr);
  // Compares the number of digits, not the value: 1000 has four.
  EXPECT_EQ(price->getNumCount(), 4) << "1000";
}

TEST_F(GameOver, TheBombsStandBesideTheCryingHeroAndTheBalanceShowsUnderThePrice) {
  saveUserData("TWCoinNum", 1234, true);
  TWGame* g = failLevel(700, 2);
  ASSERT_NE(g, nullptr);
  director()->advance(kUntilBombs + 0.1);
  TWBaseRole* hero = over_->getHeroFigure();
  ASSERT_NE(hero, nullptr);
  // Two boxes stand side by side when one ends before the other begins; edges that just touch
  // still pass.
  const engine::Rect figure = hero->boundingBox();
  engine::SpriteBatchNode* batch = over_->getBatch();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    engine::Node* bomb = batch->getChildByTag(TWGameOverLayer::kTagBomb + i);
    ASSERT_NE(bomb, nullptr);
    const engine::Rect b = bomb->boundingBox();
    EXPECT_TRUE(b.maxX() <= figure.minX() || b.minX() >= figure.maxX())
        << "bomb " << i << " beside the hero, not behind it";
    engine::Sprite* digit = over_->getCountdownDigit(i);
    ASSERT_NE(digit, nullptr);
    const engine::Rect d = digit->boundingBox();
    EXPECT_TRUE(d.maxX() <= figure.minX() || d.minX() >= figure.maxX()) << "its digit too";
  }
  // The first bomb and the second must be on different sides; the box checks alone would also
  // accept both on the left.
  EXPECT_LT(batch->getChildByTag(TWGameOverLayer::kTagBomb)->getPositionX(), hero->getPositionX());
  EXPECT_GT(batch->getChildByTag(TWGameOverLayer::kTagBomb + 1)->getPositionX(),
            hero->getPositionX());

  // The balance under the price, and gone with the offer.
  numLabel* balance = over_->getBalanceLabel();
  ASSERT_NE(balance, nullptr);
  EXPECT_EQ(balance->getNum(), 1234);
  EXPECT_TRUE(balance->getParent()->isVisible());
  const engine::Node* button = menuChild(TWGameOverLayer::kTagReviveButton);
  // The height compared is that of the label's parent, because the label's own position is
  // relative to it.
  EXPECT_LT(balance->getParent()->getPositionY(), button->getPositionY());
  // 2.55 s have passed already, so this ends at 9.55 s, well past the expiry at 8.45 s.
  director()->advance(7.0);
  EXPECT_FALSE(over_->isReviveOffered());
  EXPECT_EQ(over_->getBalanceLabel(), nullptr);
  EXPECT_EQ(over_->getChildByTag(TWGameOverLayer::kTagBalance), nullptr);
}

TEST_F(GameOver, TheFreeReviveShowsNoBalance) {
  TWGame* g = failLevel(700, 7);
  ASSERT_NE(g, nullptr);
  // Past the button's arrival at 1.75 s, when a screen with a price would have its offer in place.
  director()->advance(2.0);
  EXPECT_EQ(over_->getBalanceLabel(), nullptr);
}

TEST_F(GameOver, StatisticsCountUpToTheFinalFiguresAndPayTheReward) {
  installHost();
  saveUserData("TWCoinNum", 300, true);
  TWGame* g = failLevel(12345, 1, 1, 6);
  ASSERT_NE(g, nullptr);
  // Set after the level has failed but before the statistics are built, since building them adds
  // the level's reward to this figure and pays the sum.
  g->run().rewardCoin = 6;  // coins the items brought during the game
  const int reward = 6 + LevelTables::levelRewardCoins(6, 12345);
  director()->advance(kUntilExpiry + 0.05);
  ASSERT_EQ(over_->getPhase(), "score");
  // The whole sum is in the store before the figures start to move; the count that follows only
  // shows it.
  EXPECT_EQ(readUserData("TWCoinNum", true), 300 + reward) << "paid when the statistics are built";
  EXPECT_EQ(g->getRewardCoin(), reward);
  EXPECT_EQ(over_->getShownStage(), 6);
  EXPECT_EQ(audio()->currentMusic(), "") << "the music stops";

  // The count: rising, about a hundred frames per figure, exactly the figures at the end.
  std::vector<int> scores, coins;
  // Records each distinct value frame by frame. The predicate notes the values before it checks
  // the phase, so the final figures are in the lists too.
  advanceUntil(
      [&] {
        if (scores.empty() || scores.back() != over_->getShownScore())
          scores.push_back(over_->getShownScore());
        if (coins.empty() || coins.back() != over_->getShownCoins())
          coins.push_back(over_->getShownCoins());
        return over_->getPhase() == "done";
      },
      10.0);
  EXPECT_TRUE(std::is_sorted(scores.begin(), scores.end()));
  EXPECT_TRUE(std::is_sorted(coins.begin(), coins.end()));
  EXPECT_EQ(scores.back(), 12345);
  EXPECT_EQ(coins.back(), reward);
  // countStep(12345) is 123.45, so the count takes about 100 frames and shows about 101 different
  // values, the 0 at the start included. The bounds leave a little room for rounding.
  EXPECT_GE(scores.size(), 95u);
  EXPECT_LE(scores.size(), 103u);

  // After a full count the button is given two more frames to appear; after a skipped count it is
  // there at once.
  director()->advance(2 * kFrame);
  engine::Node* restart = menuChild(TWGameOverLayer::kTagRestartButton);
  ASSERT_NE(restart, nullptr);
  EXPECT_EQ(externalCodes(), (std::vector<std::string>{"8"}));
  const auto sounds = audio()->eventsOfKind("effect");
  auto loop = std::find_if(sounds.begin(), sounds.end(),
                           [](const auto& e) { return e.name == "game_sound_22.mp3"; });
  ASSERT_NE(loop, sounds.end());
  EXPECT_TRUE(loop->loop);
  const auto stops = audio()->eventsOfKind("stopEffect");
  // Matched by the id of the started loop, so stopping some other effect would not satisfy this.
  EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [&](const auto& e) {
    return e.id == loop->id;
  })) << "the statistics sound stops with the count";

  // The restart button slides in from the left to the middle.
  const float h = restart->getContentSize().height;
  // One and a half button heights after a full count; a skipped count puts the button at one
  // height.
  EXPECT_FLOAT_EQ(restart->getPositionY(), 1.5f * h);
  director()->advance(1.6);
  EXPECT_FLOAT_EQ(restart->getPositionX(), 0.5f * director()->getWinSize().width);
  EXPECT_EQ(readUserData("TWCoinNum", true), 300 + reward) << "paid once";
}

TEST_F(GameOver, ATinyScoreCountsInStepsOfTwo) {
  // Up to 9 the step is 2, from 10 on it is a hundredth of the figure. A hundredth of 5 would be
  // 0.05 per frame.
  EXPECT_FLOAT_EQ(TWGameOverLayer::countStep(5), 2.0f);
  EXPECT_FLOAT_EQ(TWGameOverLayer::countStep(9), 2.0f);
  EXPECT_FLOAT_EQ(TWGameOverLayer::countStep(10), 0.1f);
  EXPECT_FLOAT_EQ(TWGameOverLayer::countStep(12345), 123.45f);

  TWGame* g = failLevel(5);
  ASSERT_NE(g, nullptr);
  director()->advance(kUntilExpiry + 0.05);
  std::vector<int> scores;
  advanceUntil(
      [&] {
        if (scores.empty() || scores.back() != over_->getShownScore())
          scores.push_back(over_->getShownScore());
        return over_->getPhase() != "score";
      },
      3.0);
  // Steps of 2 from 0 give 2 and 4; the next would be 6, so the count is cut to the figure itself,
  // 5.
  EXPECT_EQ(scores, (std::vector<int>{0, 2, 4, 5}));
}

TEST_F(GameOver, ATouchDuringTheCountJumpsToTheEndAndBringsTheRestartButton) {
  installHost();
  TWGame* g = failLevel(4000, 1, 1, 5);
  ASSERT_NE(g, nullptr);
  const engine::Vec2 somewhere(100, 300);
  director()->advance(3.0);
  tap(somewhere);
  EXPECT_EQ(over_->getPhase(), "revive") << "a touch during the offer skips nothing";

  // Ends 1.4 s after the expiry: the sound has started at 1.2 s and the figures are moving, which
  // the two score bounds below confirm before the tap.
  director()->advance(kUntilExpiry - 3.0 + 0.9 + 0.5);  // counting for a while
  ASSERT_EQ(over_->getPhase(), "score");
  ASSERT_GT(over_->getShownScore(), 0);
  ASSERT_LT(over_->getShownScore(), 4000);
  tap(somewhere);
  // No frame passes between the tap and these checks, so the touch itself sets the final figures,
  // makes the button and calls the host.
  EXPECT_EQ(over_->getPhase(), "done");
  EXPECT_EQ(over_->getShownScore(), 4000);
  const int reward = LevelTables::levelRewardCoins(5, 4000);
  EXPECT_EQ(over_->getShownCoins(), reward);
  engine::Node* restart = menuChild(TWGameOverLayer::kTagRestartButton);
  ASSERT_NE(restart, nullptr);
  EXPECT_FLOAT_EQ(restart->getPositionY(), restart->getContentSize().height)
      << "a skipped count brings it lower";
  EXPECT_EQ(externalCodes(), (std::vector<std::string>{"8"}));

  // Nothing counts on, and another touch changes nothing.
  director()->advance(1.0);
  tap(somewhere);
  EXPECT_EQ(over_->getShownScore(), 4000);
  EXPECT_EQ(over_->getShownCoins(), reward);
  EXPECT_EQ(externalCodes(), (std::vector<std::string>{"8"}));
  // One start over the whole test: neither the skip nor the later touch plays the sound again.
  EXPECT_EQ(effectsNamed("game_sound_22.mp3"), 1);
}

TEST_F(GameOver, ATouchBeforeTheStatisticsSoundStartsLeavesItSilent) {
  TWGame* g = failLevel(4000, 1, 1, 5);
  ASSERT_NE(g, nullptr);
  director()->advance(kUntilExpiry + 0.3);  // counting has not begun, the sound waits 1.2 s
  ASSERT_EQ(over_->getPhase(), "score");
  tap(engine::Vec2(100, 300));
  EXPECT_EQ(over_->getPhase(), "done");
  // Runs well past the moment at which the sound was due, so a start that was still pending would
  // show up here.
  director()->advance(2.0);
  EXPECT_EQ(effectsNamed("game_sound_22.mp3"), 0) << "no count left to accompany";
}

TEST_F(GameOver, RestartClearsTheRunAndGoesToTheMainScene) {
  setMainSceneFactory(&fakeMainScene);
  // Stored as 1 so that the 0 read after the tap proves the restart cleared it. Likewise the game
  // starts with 700 points at level 4, to be told from the 0 and 1 expected later.
  saveUserData("TWIsSave", 1, true);
  TWGame* g = failLevel(700, 1, 1, 4);
  ASSERT_NE(g, nullptr);
  runToDone();
  director()->advance(1.6);  // the button has slid in
  engine::Node* restart = menuChild(TWGameOverLayer::kTagRestartButton);
  ASSERT_NE(restart, nullptr);
  const size_t before = audio()->events().size();
  const long commits = engine::KeyValueStore::getInstance()->commitCount();
  tap(worldOf(restart));
  // Score, level and the saved-game flag go to the store together, so they can't end up half
  // cleared.
  EXPECT_EQ(engine::KeyValueStore::getInstance()->commitCount() - commits, 1) << "one commit";
  EXPECT_EQ(audio()->effectsSince(before), (std::vector<std::string>{"menu_sound_2.mp3"}));
  EXPECT_EQ(readUserData("TWScore", true), 0);
  EXPECT_EQ(readUserData("TWMissionLv", true), 1);
  EXPECT_EQ(readUserData("TWIsSave", true), 0);

  // One frame lets the director switch to the loading scene; the main scene itself is built only
  // later, by the factory set above.
  director()->advance(kFrame);
  engine::Scene* loading = director()->getRunningScene();
  ASSERT_NE(loading, nullptr);
  ASSERT_FALSE(loading->getChildren().empty());
  auto* change = dynamic_cast<TWChangeScenes*>(loading->getChildren()[0]);
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(change->getSceneTag(), 1);
  director()->advance(0.6);
  EXPECT_EQ(mainScenesBuilt, 1);
}

TEST_F(GameOver, DayScoreAndColourStarsRaiseTheirMissionsButNeverLowerThem) {
  TWGame* g = failLevel(100);
  ASSERT_NE(g, nullptr);
  // Takes away the screen failLevel opened; each case below adds one of its own, and only that one
  // should write to the store.
  over_->removeFromParent();
  // Stored values, the game's own figures and the values expected afterwards, for the day's score,
  // the colour stars and the count of finished games.
  struct Case {
    int storedDay, score, day, ach1Before, ach1;
    int storedStars, stars, starNum, ach6Before, ach6;
    int gamesBefore, games;
  };
  // The rows show the rules. Score levels: 7999 gives 0, 8000 gives 1, 12500 gives 2, 15000 gives
  // 3. Stars: 99 gives 0, 100 gives 1, 210 gives 2, 400 gives 3. Both figures keep the best and
  // are not summed: 150 stored and 210 now give 210. Finished games go up by one and stop at 5.
  const Case cases[] = {
      {9000, 12500, 12500, 1, 2, 150, 210, 210, 1, 2, 0, 1},
      {0, 7999, 7999, 0, 0, 0, 99, 99, 0, 0, 4, 5},
      {0, 8000, 8000, 0, 1, 0, 100, 100, 0, 1, 5, 5},
      {16000, 500, 16000, 3, 3, 450, 120, 450, 3, 3, 2, 3},
      {15000, 15000, 15000, 0, 3, 399, 400, 400, 0, 3, 0, 1},
      // An older version's higher level is kept.
      {8500, 8600, 8600, 3, 3, 120, 130, 130, 3, 3, 0, 1},
  };
  engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
  for (const Case& c : cases) {
    saveUserData("TWDayScore", c.storedDay, true);
    saveUserData("TWMissionAch_1", c.ach1Before, true);
    saveUserData("TWMission_StarNum", c.storedStars, true);
    saveUserData("TWMissionAch_6", c.ach6Before, true);
    saveUserData("TWMissionAch_2", c.gamesBefore, true);
    g->run().score = c.score;
    g->run().missionStarNum = c.stars;
    TWGameOverLayer* layer = TWGameOverLayer::create();
    ASSERT_NE(layer, nullptr);
    g->addChild(layer, TWGame::kZGameOver);
    const long commits = store->commitCount();
    // Called directly, which skips the offer and its waiting time; payout and missions are written
    // within this call.
    layer->createStatisticsLayer();
    // The payout and the missions it raises: one commit, all or nothing.
    EXPECT_EQ(store->commitCount() - commits, 1) << c.score;
    EXPECT_EQ(readUserData("TWDayScore", true), c.day) << c.score;
    EXPECT_EQ(readUserData("TWMissionAch_1", true), c.ach1) << c.score;
    EXPECT_EQ(readUserData("TWMission_StarNum", true), c.starNum) << c.stars;
    EXPECT_EQ(readUserData("TWMissionAch_6", true), c.ach6) << c.stars;
    EXPECT_EQ(readUserData("TWMissionAch_2", true), c.games) << c.gamesBefore;
    layer->removeFromParent();
  }
}

TEST_F(GameOver, TheRunGoesIntoTheTopTenWithTheHeroAndItsLevel) {
  // Three entries of score, hero and level, in falling order. The 700 is there to tie with the
  // game below.
  BestScores::write({{{900, 1, 5}, {700, 2, 7}, {500, 4, 2}}});
  TWGame* g = failLevel(700, 3, 12);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->getComputedRole().level, 12);
  const BestScores::Table t = BestScores::read();
  // On equal scores the older entry stays ahead: the new 700 goes third and pushes the 500 down to
  // fourth. The unused fifth slot reads as zeros.
  const BestScores::Entry want[5] = {
      {900, 1, 5}, {700, 2, 7}, {700, 3, 12}, {500, 4, 2}, {0, 0, 0}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t[i], want[i]) << "slot " << i + 1;
}

TEST_F(GameOver, ExternalCallReachesTheHostOnlyThroughItsActivity) {
  EXPECT_FALSE(requestExternalCall("8")) << "no activity class";
  EXPECT_TRUE(externalCodes().empty());

  // An empty string stands for a null activity here. callExternal is registered too, so only the
  // missing activity can hold the call back.
  JniHelper::registerStaticMethod(kActivity, "getActivity",
                                  [](const auto&) { return std::string(); });
  JniHelper::registerStaticMethod(kActivity, "callExternal",
                                  [](const auto&) { return std::string(); });
  EXPECT_FALSE(requestExternalCall("8")) << "a null activity";
  EXPECT_TRUE(externalCodes().empty());

  installHost();
  EXPECT_TRUE(requestExternalCall("8"));
  // A copy of the log that has to stay alive as long as the reference to its last entry is used.
  const auto calls = JniHelper::calls();
  ASSERT_FALSE(calls.empty());
  const JniHelper::Call& last = calls.back();
  EXPECT_EQ(last.className, kActivity);
  EXPECT_EQ(last.methodName, "callExternal");
  // JNI notation for four String parameters and a void result. The requested code travels in the
  // first parameter.
  EXPECT_EQ(last.signature,
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  ASSERT_EQ(last.args.size(), 4u);
  EXPECT_EQ(last.args[0], JniHelper::Arg("8"));
  EXPECT_FALSE(last.args[1] || last.args[2] || last.args[3])
      << "the other three reach Java as null";
}

}  // namespace
