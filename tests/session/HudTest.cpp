// The HUD and the pause menu: the prop counts a game may use and their
// badges, the brush's charging (free in the tutorial), arming bomb and magic
// star for the board, the expected-score text, the layout against the board,
// and the pause menu's continue and leave.
#include <algorithm>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "engine/LabelBMFont.h"
#include "engine/MenuItemSprite.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextUtf8.h"
#include "engine/TouchDispatcher.h"
#include "frame/AlertDialog.h"
#include "frame/GameHelpers.h"
#include "frame/GamePanelLayout.h"
#include "frame/NRVMenu.h"
#include "frame/UserDataStore.h"
#include "frame/numLabel.h"
#include "session/TWGameUI.h"
#include "session/TWPauseUI.h"
#include "tests/support/GameTestHelpers.h"

namespace {

using engine::Vec2;

// Base of the HUD tests. makeHud serves those that need the HUD alone; the layout, pause menu and
// whole-game tests build their own scenes, because they need a board or a running game beside it.
class Hud : public SessionFixture {
 protected:
  // A HUD alone in a running scene (no game, no board).
  TWGameUI* makeHud(int startMode = 1, int newTeach = 1) {
    UserData* user = UserData::getInstance();
    // Both settings go in before the HUD is created, so it is built under them: start mode 2 makes
    // it take the saved counts, and newTeach 0 makes it a tutorial game.
    user->setStartMode(startMode);
    user->setNewTeach(newTeach);
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    TWGameUI* hud = TWGameUI::create();
    // An ASSERT macro returns void and cannot stand in a function with a result, so a failed
    // creation is recorded here and null goes back. Callers must assert on the pointer before
    // using it.
    EXPECT_NE(hud, nullptr);
    if (hud) scene->addChild(hud);
    director()->advance(0.05);
    return hud;
  }

  int effectsPlayed(const std::string& name) const {
    int n = 0;
    // Counts from the start of the audio log, so a test that wants the sounds of one action must
    // clear the log just before it.
    for (const std::string& e : audio()->effectsSince(0)) n += e == name ? 1 : 0;
    return n;
  }
};

TEST_F(Hud, AGameUsesAtMostFiveOfEachStoredPropAndTheBadgesSaySo) {
  // Prop 1 is the magic star, 2 the bomb and 3 the brush. The three stocks lie below, above and
  // exactly on the limit of five: 2 stays 2, 7 becomes 5, 5 stays 5.
  saveUserData("TWProp1Num", 2, true);
  saveUserData("TWProp2Num", 7, true);
  saveUserData("TWProp3Num", 5, true);
  TWGameUI* hud = makeHud();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(controller()->getGameUI(), hud);
  EXPECT_EQ(hud->getMagicStarCount(), 2);
  EXPECT_EQ(hud->getBombCount(), 5);
  EXPECT_EQ(hud->getBrushCount(), 5);
  EXPECT_EQ(shownNumber(hud->getPropBadge(TWGameUI::kTagMagicStar), "num1_"), 2);
  EXPECT_EQ(shownNumber(hud->getPropBadge(TWGameUI::kTagBomb), "num1_"), 5);
  EXPECT_EQ(shownNumber(hud->getPropBadge(TWGameUI::kTagBrush), "num1_"), 5);
  // Other layers find the badge as child 120 of the button.
  engine::Node* bombButton = hud->getMenu()->getChildByTag(TWGameUI::kTagBomb);
  ASSERT_NE(bombButton, nullptr);
  // The tag alone would be met by a node of another type; the cast also proves that the child is a
  // numLabel.
  EXPECT_NE(dynamic_cast<numLabel*>(bombButton->getChildByTag(TWGameUI::kTagBadgeLabel)), nullptr);
}

TEST_F(Hud, AContinuedGameTakesItsSavedCountsEvenAboveFive) {
  // Each stock is 1, a value none of the saved counts has, so a count taken from the wrong key
  // shows up. The saved 0 must not fall back to the stock, and the saved 8 must not be cut to
  // five.
  saveUserData("TWProp1Num", 1, true);
  saveUserData("TWProp2Num", 1, true);
  saveUserData("TWProp3Num", 1, true);
  saveUserData("TWProp1Num_Save", 0, true);
  saveUserData("TWProp2Num_Save", 8, true);
  saveUserData("TWProp3Num_Save", 3, true);
  TWGameUI* hud = makeHud(2);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->getMagicStarCount(), 0);
  EXPECT_EQ(hud->getBombCount(), 8);
  EXPECT_EQ(hud->getBrushCount(), 3);
  EXPECT_EQ(shownNumber(hud->getPropBadge(TWGameUI::kTagBomb), "num1_"), 8);
}

TEST_F(Hud, TheBrushChargesTheStockExceptInTheTutorialGame) {
  struct Case {
    int newTeach;
    int stored;
    int storedAfter;
    int countAfter;
  };
  // A normal game pays one; the tutorial game lends it; none stored, none used.
  const Case cases[] = {{1, 3, 2, 2}, {0, 3, 3, 2}, {1, 0, 0, 0}};
  bool first = true;
  for (const Case& c : cases) {
    if (!first) {
      // The test framework sets the fixture up once per test, so later rounds renew it by hand to
      // start from a fresh store. The first round uses the framework's own SetUp, and the
      // framework's TearDown closes the last round.
      TearDown();
      SetUp();
    }
    first = false;
    saveUserData("TWProp3Num", c.stored, true);
    TWGameUI* hud = makeHud(1, c.newTeach);
    ASSERT_NE(hud, nullptr);
    // Drops whatever sounded while the HUD was being built, so that the count below belongs to the
    // press alone.
    audio()->clear();
    hud->useProp_brush_CallBack(nullptr);
    EXPECT_EQ(readUserData("TWProp3Num", true), c.storedAfter) << "tutorial " << (c.newTeach == 0);
    EXPECT_EQ(hud->getBrushCount(), c.countAfter);
    // The badge shows the smaller of the game's count and the stock. In the tutorial row the stock
    // stays at 3 while the count falls to 2, so the badge reads 2.
    EXPECT_EQ(shownNumber(hud->getPropBadge(TWGameUI::kTagBrush), "num1_"),
              std::min(c.countAfter, c.storedAfter));
    EXPECT_EQ(effectsPlayed("menu_sound_1.mp3"), 1) << "the button sounds either way";
  }
}

// The best score is shown as the game reads and compares it.
TEST_F(Hud, TheBestScoreShowsTheValueTheGameReads) {
  // The largest int lies beyond what the label may show, and 4200 is an ordinary score. Each round
  // stores its value before building a new HUD, so the label is made from that value.
  for (const int stored : {2147483647, 4200}) {
    saveUserData("TWMaxScore", stored, true);
    TWGameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    // Compared with the range-checked read rather than with the stored number, since the two may
    // differ for the huge value.
    EXPECT_EQ(shownNumber(hud->getBestLabel(), "num3_"), readUserDataInRange("TWMaxScore", true))
        << stored;
    EXPECT_LE(shownNumber(hud->getBestLabel(), "num3_"), 1000000000);
  }
}

TEST_F(Hud, TheBrushStopsWhenTheGamesCountIsSpent) {
  saveUserData("TWProp3Num", 9, true);
  TWGameUI* hud = makeHud();
  ASSERT_NE(hud, nullptr);
  // Nine in stock give the game five. Seven presses are two more than that, and the last two must
  // change neither number; without that stop the count would be -2 and the stock 2.
  for (int i = 0; i < 7; ++i) hud->useProp_brush_CallBack(nullptr);
  EXPECT_EQ(hud->getBrushCount(), 0);
  EXPECT_EQ(readUserData("TWProp3Num", true), 4) << "five used, four left in stock";
}

TEST_F(Hud, BombAndMagicStarArmTheBoardAndDimTheScreenWithoutCharging) {
  saveUserData("TWProp1Num", 1, true);
  saveUserData("TWProp2Num", 7, true);
  TWGameUI* hud = makeHud();
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->getIsUseBomb());
  EXPECT_FALSE(hud->getIsUseLuckyStar());

  hud->useProp_bomb_CallBack(nullptr);
  EXPECT_TRUE(hud->getIsUseBomb());
  engine::Node* clip = hud->getChildByTag(TWGameUI::kTagPropClip);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->getZOrder(), TWGameUI::kZPropClip);
  EXPECT_NE(clip->getChildByTag(TWGameUI::kTagPropHelp), nullptr);
  EXPECT_EQ(readUserData("TWProp2Num", true), 7) << "the board charges the bomb when it is placed";
  // Five is the stock of seven after the limit, so arming has not lowered the game's count either.
  EXPECT_EQ(hud->getBombCount(), 5);

  // The board places it: flag off, dimming gone; then the magic star.
  hud->setIsUseBomb(false);
  // No board runs here, so the test does the board's part. A layer left over from the bomb would
  // satisfy the last check even if the magic star added none.
  hud->removeChildByTag(TWGameUI::kTagPropClip);
  hud->useProp_magicStar_CallBack(nullptr);
  EXPECT_TRUE(hud->getIsUseLuckyStar());
  EXPECT_NE(hud->getChildByTag(TWGameUI::kTagPropClip), nullptr);
}

TEST_F(Hud, NoBombIsArmedWithoutStockOrWithTheGamesCountSpent) {
  // Two separate reasons to refuse: round 0 has nothing in stock, round 1 has four in stock but
  // the game's count set to 0, so a check of the stock alone would wrongly arm the bomb.
  for (int spentInGame = 0; spentInGame < 2; ++spentInGame) {
    if (spentInGame) {
      TearDown();
      SetUp();
    }
    saveUserData("TWProp2Num", spentInGame ? 4 : 0, true);
    TWGameUI* hud = makeHud();
    ASSERT_NE(hud, nullptr);
    if (spentInGame) hud->setBombCount(0);
    hud->useProp_bomb_CallBack(nullptr);
    EXPECT_FALSE(hud->getIsUseBomb());
    EXPECT_EQ(hud->getChildByTag(TWGameUI::kTagPropClip), nullptr);
  }
}

TEST_F(Hud, ExpectedScoreTextKeepsAtMostNineteenCharacters) {
  EXPECT_EQ(TWGameUI::expectedScoreText("Points", 125), "Points\n125");
  // An empty caption keeps its line break, so the number stays on the second line.
  EXPECT_EQ(TWGameUI::expectedScoreText("", 0), "\n0");
  // 12 + 1 + 7 = 20 characters: the last digit goes.
  EXPECT_EQ(TWGameUI::expectedScoreText("ExpectedPts:", 1234567), "ExpectedPts:\n123456");
  // Characters, not bytes: a caption in Chinese is cut whole.
  const std::string cut = TWGameUI::expectedScoreText("预计得分预计得分预计得分预计得分", 500);
  const std::u32string chars = engine::utf8ToUtf32(cut);
  // The caption has 16 characters, and with the line break and "500" that makes 20, so one digit
  // goes. In UTF-8 the caption takes three bytes a character, and a cut after 19 bytes would fall
  // inside the seventh.
  EXPECT_EQ(chars.size(), 19u);
  EXPECT_EQ(engine::utf32ToUtf8(chars), cut) << "no character is split";
  EXPECT_EQ(cut.substr(cut.size() - 3), "\n50");
}

TEST_F(Hud, LayoutHangsTheButtonsOnTheBoardFrame) {
  engine::Scene* scene = engine::Scene::create();
  director()->runWithScene(scene);
  // The board joins the scene before the HUD, whose button positions are measured from it.
  TWChessLayer* chess = TWChessLayer::create();
  ASSERT_NE(chess, nullptr);
  scene->addChild(chess);
  TWGameUI* hud = TWGameUI::create();
  ASSERT_NE(hud, nullptr);
  scene->addChild(hud);
  director()->advance(0.05);

  engine::Sprite* board = chess->getChessBoard();
  // The board's centre in world coordinates. The button positions below are compared with it as
  // they are, which holds while the menu's origin lies at the world's.
  const Vec2 b = board->getParent()->convertToWorldSpace(board->getPosition());
  const engine::Size bs = board->getContentSize();
  const float W = director()->getWinSize().width;

  engine::MenuItemSprite* pause = hud->getPauseButton();
  const engine::Size ps = pause->getContentSize();
  EXPECT_FLOAT_EQ(pause->getPositionX() - 0.5f * ps.width, b.x - 0.5f * bs.width)
      << "flush with the board's left";
  EXPECT_FLOAT_EQ(pause->getPositionY() - 0.5f * ps.height, b.y + 0.5f * bs.height)
      << "sitting on its top";

  engine::MenuItemSprite* props[] = {hud->getBrushButton(), hud->getBombButton(),
                                     hud->getMagicStarButton()};
  // Heights of the button centres above the board's top, in button heights. At 0.5 the brush rests
  // on the edge; each step of 1.1 leaves a tenth of a height between buttons of equal size.
  const float lifts[] = {0.5f, 1.6f, 2.7f};
  for (int i = 0; i < 3; ++i) {
    const engine::Size s = props[i]->getContentSize();
    // The centre is 0.6 widths from the window's right edge, which leaves a margin of a tenth of a
    // width beside the button.
    EXPECT_FLOAT_EQ(props[i]->getPositionX(), W - 0.6f * s.width);
    EXPECT_FLOAT_EQ(props[i]->getPositionY(), b.y + 0.5f * bs.height + lifts[i] * s.height);
  }
  engine::LabelBMFont* expected = hud->getExpectedScoreLabel();
  ASSERT_NE(expected, nullptr);
  EXPECT_FLOAT_EQ(expected->getPositionX(), b.x);
  EXPECT_FALSE(expected->isVisible());
}

TEST_F(Hud, PauseOpensOneMenuThatContinuesTheGame) {
  storePlayer();
  enterAsNewGame();
  TWGame* game = startGameScene(kUntilTouchable);
  ASSERT_NE(game, nullptr);
  TWGameUI* hud = controller()->getGameUI();
  ASSERT_NE(hud, nullptr);

  // A tap on the pause button, twice.
  engine::MenuItemSprite* button = hud->getPauseButton();
  // The dispatcher takes world coordinates, while the button's position is relative to its parent.
  const Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
  for (int i = 0; i < 2; ++i) {
    director()->getTouchDispatcher()->touchBegan(at);
    director()->getTouchDispatcher()->touchEnded(at);
    director()->advance(0.2);
  }
  int menus = 0;
  // Counted by type, because a lookup by tag returns a single child and would hide a second menu.
  for (engine::Node* child : hud->getChildren()) menus += dynamic_cast<TWPauseUI*>(child) ? 1 : 0;
  EXPECT_EQ(menus, 1);
  TWPauseUI* pauseUI = dynamic_cast<TWPauseUI*>(hud->getChildByTag(TWGameUI::kTagPauseUI));
  ASSERT_NE(pauseUI, nullptr);
  EXPECT_EQ(pauseUI->getZOrder(), TWGameUI::kZPauseUI);

  // Read with the menu already open, so any change over the next four seconds would mean that the
  // enemy's clock still runs.
  const int countdown = game->getEnemyNow().interval;
  director()->advance(4.0);
  EXPECT_EQ(game->getEnemyNow().interval, countdown) << "the game is paused behind the menu";

  pauseUI->continueButton_CallBack(nullptr);
  director()->advance(0.2);
  EXPECT_EQ(hud->getChildByTag(TWGameUI::kTagPauseUI), nullptr) << "the menu shrinks away";
  // A little over a second is enough for the countdown to move once the game goes on.
  director()->advance(1.05);
  EXPECT_NE(game->getEnemyNow().interval, countdown);
}

TEST_F(Hud, ThePauseMenusHelpScrollsInsideThePanelsFrame) {
  director()->runWithScene(engine::Scene::create());
  TWPauseUI* pauseUI = TWPauseUI::create();
  ASSERT_NE(pauseUI, nullptr);
  director()->getRunningScene()->addChild(pauseUI);
  engine::ScrollView* view = pauseUI->getScrollView();
  ASSERT_NE(view, nullptr);
  engine::Node* panel = view->getParent();
  ASSERT_NE(panel, nullptr);
  const engine::Size p = panel->getContentSize();
  // The main menu's help panel: whatever scrolls is clipped inside its gold
  // inner line and clear of its corner studs, as on the main menu's help page.
  EXPECT_EQ(p, engine::Size(GamePanelLayout::kWidth, GamePanelLayout::kHeight));
  const Vec2 at = view->getPosition();
  const engine::Size v = view->getViewSize();
  EXPECT_TRUE(view->isClippingToBounds());
  EXPECT_EQ(at, Vec2(GamePanelLayout::kFrameSide, GamePanelLayout::kFrameEnds));
  // The position gives the left and bottom margins; taking each margin off twice makes the right
  // and top ones equal to them.
  EXPECT_EQ(v, engine::Size(p.width - 2 * GamePanelLayout::kFrameSide,
                            p.height - 2 * GamePanelLayout::kFrameEnds));

  // The picture fits the view's width (it scrolls only up and down) and its
  // top shows first.
  engine::Node* content = view->getContainer();
  ASSERT_NE(content, nullptr);
  // Asserted rather than expected, because front() on an empty list is undefined.
  ASSERT_FALSE(content->getChildren().empty());
  engine::Node* picture = content->getChildren().front();
  EXPECT_GT(picture->getContentSize().width, 0.8f * v.width);
  EXPECT_LE(picture->getContentSize().width, v.width);
  // The offset is measured from the bottom, so the tops meet at view height minus content height.
  // A view of 300 over content of 900 would start at -600.
  EXPECT_FLOAT_EQ(view->getContentOffset().y, v.height - content->getContentSize().height);
}

TEST_F(Hud, LeavingAsksFirstAndThenStoresTheBoardAndGoesToTheMainMenu) {
  storePlayer();
  enterAsNewGame();
  TWGame* game = startGameScene();
  ASSERT_NE(game, nullptr);
  TWGameUI* hud = controller()->getGameUI();
  hud->pauseButton_CallBack(nullptr);
  TWPauseUI* pauseUI = dynamic_cast<TWPauseUI*>(hud->getChildByTag(TWGameUI::kTagPauseUI));
  ASSERT_NE(pauseUI, nullptr);
  ASSERT_NE(pauseUI->getScrollView(), nullptr);
  // The top of the help picture shows first.
  const engine::ScrollView* view = pauseUI->getScrollView();
  EXPECT_FLOAT_EQ(view->getContentOffset().y, view->minContainerOffset().y);

  pauseUI->backMainButton_CallBack(nullptr);
  engine::Node* dialog = pauseUI->getChildByTag(TWPauseUI::kTagAlert);
  ASSERT_NE(dynamic_cast<AlertDialog*>(dialog), nullptr);
  EXPECT_EQ(dialog->getZOrder(), TWPauseUI::kZAlert);
  pauseUI->cancelAlertButton_CallBack(nullptr);
  // No time is advanced after the cancel: the dialog must be gone at once, so that the next
  // request to leave opens a new one.
  EXPECT_EQ(pauseUI->getChildByTag(TWPauseUI::kTagAlert), nullptr);
  EXPECT_EQ(readUserData("TWIsSave", true), 0) << "cancelling writes no snapshot";

  // Held, so that the next scene cannot take its address.
  engine::RefPtr<engine::Scene> gameScene(director()->getRunningScene());
  pauseUI->backMainButton_CallBack(nullptr);
  pauseUI->enterAlertButton_CallBack(nullptr);
  // Checked before time moves on, so the snapshot must be written by the confirmation itself and
  // not by the change of scene.
  EXPECT_EQ(readUserData("TWIsSave", true), 1) << "leaving writes the snapshot";
  EXPECT_TRUE(isExistFile("saveData.dat"));
  director()->advance(1.0);
  EXPECT_NE(director()->getRunningScene(), gameScene.get()) << "on the way to the main menu";
}

}  // namespace

// The unnamed namespace is closed by now, but its names stay visible to the end of this source
// file, so the fixture can still be used.
TEST_F(Hud, InAGameThePropCountsAreTheRunsAndTheSaveTakesThem) {
  storePlayer();
  saveUserData("TWProp1Num", 2, true);
  saveUserData("TWProp2Num", 7, true);
  saveUserData("TWProp3Num", 3, true);
  enterAsNewGame();
  TWGame* game = startGameScene(kUntilTouchable);
  ASSERT_NE(game, nullptr);
  TWGameUI* hud = controller()->getGameUI();
  ASSERT_NE(hud, nullptr);
  // A reference into the running game, so each check below sees the current counts without
  // fetching them again. It is valid while the game lives.
  const GameRun::PropCounts& props = game->getRun().props;
  EXPECT_EQ(props.magicStar, 2);
  EXPECT_EQ(props.bomb, 5);
  EXPECT_EQ(props.brush, 3);

  // The brush is used at once: the run counts it, the HUD shows the run's count.
  hud->useProp_brush_CallBack(nullptr);
  EXPECT_EQ(props.brush, 2);
  EXPECT_EQ(hud->getBrushCount(), 2);
  EXPECT_EQ(readUserData("TWProp3Num", true), 2);
  director()->advance(3.0);

  // A count the HUD is given (a lottery prize) is the run's too, and the save
  // takes the run's counts.
  hud->setBombCount(4);
  EXPECT_EQ(props.bomb, 4);
  game->writeSaveStarInfo();
  EXPECT_EQ(readUserData("TWProp1Num_Save", true), 2);
  // The telling one of the three: the stock of bombs is still 7 and the game began with 5, so a 4
  // can come from the run's count alone. For the other two props run and stock agree.
  EXPECT_EQ(readUserData("TWProp2Num_Save", true), 4);
  EXPECT_EQ(readUserData("TWProp3Num_Save", true), 2);
}
