// The tutorial game on the packaged teaching board, with every layer of the
// game scene: each step's guide layer, the touches it lets through to what it
// points at and the ones it swallows, the steps that slide in or go by
// themselves, and what the tutorial leaves behind (the flag, the stocks).
#include <functional>
#include <string>

#include "SessionFixture.h"
#include "board/TWUseLuckyStarLayer.h"
#include "engine/ClippingNode.h"
#include "engine/LabelTTF.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "frame/GameHelpers.h"
#include "frame/NRVMenu.h"
#include "frame/PackFiles.h"
#include "session/TWGameUI.h"
#include "session/TWTeachLayer.h"
#include "tests/support/GameTestHelpers.h"

namespace {

using engine::Rect;
using engine::Vec2;

class Tutorial : public SessionFixture {
 protected:
  // A new player's first game: the tutorial flag unset, stocks and the run's
  // score as given.
  TWGame* startTutorial(int props = 2, int startMode = 1, int score = 0) {
    storePlayer(1, 1, 1, score);
    saveUserData("TWNewTeach", 0, true);
    for (const char* key : {"TWProp1Num", "TWProp2Num", "TWProp3Num"})
      saveUserData(key, props, true);
    EXPECT_TRUE(copyData(PackFiles::kTeachDatabase));
    UserData* user = UserData::getInstance();
    user->lendHero(1);
    user->setNewTeach(0);
    user->setStartMode(startMode);
    TWGame* game = startGameScene();
    // The first step comes a second after the go; the start's touch blocker
    // goes a tenth later.
    advance(1.2);
    return game;
  }

  static TWTeachLayer* shownStep(TWGame* game) {
    return dynamic_cast<TWTeachLayer*>(game->getChildByTag(TWGame::kTagTeach));
  }
  static TWChessLayer* board() { return controller()->getChessLayer(); }
  static TWGameUI* hud() { return controller()->getGameUI(); }

  static void touchAt(Vec2 at) {
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    touches->touchBegan(at);
    touches->touchEnded(at);
  }
  static Vec2 worldCentre(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }
  static Vec2 cell(int c, int r) { return board()->cellCentreInWorld(c, r); }
  static Vec2 button(int tag) { return worldCentre(hud()->getMenu()->getChildByTag(tag)); }
  static Vec2 colourButton(int colour) {
    auto* chooser =
        dynamic_cast<TWUseLuckyStarLayer*>(hud()->getChildByTag(TWUseLuckyStarLayer::kTag));
    return chooser ? worldCentre(chooser->getColourButton(colour)) : Vec2(-1, -1);
  }
  static BoardGrid grid() { return board()->toGrid(); }
  static int badge(int tag) { return shownNumber(hud()->getPropBadge(tag), "num1_"); }
};

// One step of the play-through: where the player touches (the step's target)
// and a spot outside the lit one that must be swallowed.
struct StepPlay {
  int step;
  std::function<Vec2()> target;
  std::function<Vec2()> outside;
  int taps;      // a group needs two
  double after;  // seconds until the next step is up
};

TEST_F(Tutorial, EachStepLetsThroughItsTargetOnTheTeachingBoardAndSwallowsTheRest) {
  TWGame* game = startTutorial();
  ASSERT_NE(game, nullptr);
  const Vec2 pause = worldCentre(hud()->getPauseButton());
  const StepPlay plays[] = {
      // The red six at the top; the pause button does nothing.
      {1, [] { return cell(4, 8); }, [pause] { return pause; }, 2, 1.5},
      {2, [] { return button(TWGameUI::kTagMagicStar); }, [] { return cell(4, 5); }, 1, 0.1},
      // The green star at column 0, row 6; its neighbour to the right is not it.
      {3, [] { return cell(0, 6); }, [] { return cell(1, 6); }, 1, 0.5},
      {4, [] { return colourButton(5); }, [] { return button(TWGameUI::kTagBomb); }, 1, 1.0},
      // The yellow eleven through the middle band; the bottom row is outside.
      {5, [] { return cell(4, 4); }, [] { return cell(4, 0); }, 2, 1.5},
      {6, [] { return button(TWGameUI::kTagBrush); }, [] { return cell(2, 2); }, 1, 3.0},
      {7, [] { return button(TWGameUI::kTagBomb); }, [] { return cell(2, 2); }, 1, 0.1},
      {8, [] { return cell(8, 1); }, [] { return cell(5, 1); }, 1, 0.1},
  };
  int starsBeforeBomb = 0;
  for (const StepPlay& play : plays) {
    SCOPED_TRACE("step " + std::to_string(play.step));
    TWTeachLayer* layer = shownStep(game);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getStep(), play.step);
    EXPECT_EQ(game->getTeachStep(), play.step);
    if (TeachSteps::slidesIn(play.step)) advance(2.5);  // it slides in first

    const Vec2 target = play.target();
    EXPECT_TRUE(TeachSteps::letsThrough(layer->allowedArea(), target))
        << "the lit spot misses its target at " << target.x << "," << target.y;
    // A touch outside the spot reaches nothing: no selection, no pause menu,
    // no prop armed, no step taken.
    const std::string before = grid().toText();
    const Vec2 outside = play.outside();
    EXPECT_FALSE(TeachSteps::letsThrough(layer->allowedArea(), outside));
    touchAt(outside);
    advance(0.1);
    EXPECT_EQ(shownStep(game), layer);
    EXPECT_TRUE(board()->getSameColorArray().empty());
    EXPECT_EQ(hud()->getChildByTag(TWGameUI::kTagPauseUI), nullptr);
    EXPECT_EQ(grid().toText(), before);

    starsBeforeBomb = grid().starCount();
    for (int i = 0; i < play.taps; ++i) touchAt(target);
    advance(play.after);
  }
  // The bomb's touch brought the last word; the bomb itself ends the tutorial.
  TWTeachLayer* last = shownStep(game);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->getStep(), 9);
  EXPECT_EQ(readUserData("TWNewTeach", true), 1);
  advance(1.5);
  EXPECT_EQ(UserData::getInstance()->getNewTeach(), 1) << "the bomb has gone off";
  EXPECT_EQ(grid().starCount(), starsBeforeBomb - 9) << "the bomb's block is gone";
  for (const char* key : {"TWProp1Num", "TWProp2Num", "TWProp3Num"})
    EXPECT_EQ(readUserData(key, true), 2) << key << ": the tutorial's props are free";
  EXPECT_EQ(hud()->getMagicStarCount(), 2);
  EXPECT_EQ(hud()->getBombCount(), 2);
  EXPECT_EQ(hud()->getBrushCount(), 2);
  for (int tag : {TWGameUI::kTagMagicStar, TWGameUI::kTagBomb, TWGameUI::kTagBrush})
    EXPECT_EQ(badge(tag), 2) << "the badge of button " << tag << " shows the game's count";
  advance(3.0);
  EXPECT_EQ(shownStep(game), nullptr) << "the last word goes after four seconds";
}

TEST_F(Tutorial, StepOneLetsATopBandStarThroughButNotThePauseButtonOrTheBorder) {
  TWGame* game = startTutorial();
  ASSERT_NE(game, nullptr);
  TWTeachLayer* layer = shownStep(game);
  ASSERT_NE(layer, nullptr);
  const Rect area = layer->allowedArea();
  // On the band's lower border, over the star at column 2, row 7.
  touchAt(Vec2(cell(2, 7).x, area.minY()));
  EXPECT_TRUE(board()->getSameColorArray().empty()) << "the border is outside";
  touchAt(worldCentre(hud()->getPauseButton()));
  EXPECT_EQ(hud()->getChildByTag(TWGameUI::kTagPauseUI), nullptr);
  touchAt(cell(2, 9));
  EXPECT_EQ(board()->getSameColorArray().size(), 6u) << "the red six lights up";
  EXPECT_EQ(game->getTeachStep(), 1) << "lighting a group takes no step";
}

TEST_F(Tutorial, EachStepShowsItsVeilFingerAndPanel) {
  TWGame* game = startTutorial();
  ASSERT_NE(game, nullptr);
  for (int step = 1; step <= 9; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    TWTeachLayer* layer = TWTeachLayer::create(step);
    ASSERT_NE(layer, nullptr);
    game->addChild(layer);
    EXPECT_EQ(layer->getName(), "teach");
    EXPECT_EQ(layer->getFinger() != nullptr, step != 3 && step != 9);
    EXPECT_EQ(layer->getPanel() != nullptr, step != 5);
    EXPECT_EQ(layer->getClipper() != nullptr, step != 9);
    EXPECT_EQ(layer->getStencilSprite() != nullptr, step == 4);
    if (engine::Sprite* panel = layer->getPanel()) {
      ASSERT_EQ(panel->getChildren().size(), 1u);
      auto* label = dynamic_cast<engine::LabelTTF*>(panel->getChildren()[0]);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->getString(), TeachSteps::textOf(step).text);
      // The text's lines fit in the panel's box.
      const float box = TeachSteps::textOf(step).boxFactor * panel->getContentSize().height;
      EXPECT_LE(static_cast<float>(label->lines().size()) * label->getLineHeight(), box)
          << label->lines().size() << " lines";
      const float startY = panel->getPositionY();
      EXPECT_GT(startY, win().height) << "the panel waits above the window";
      advance(TeachSteps::kPanelDelay + TeachSteps::kPanelDrop + 0.05);
      const Vec2 place = TeachSteps::panelPlace(step, TWTeachLayer::livePlaces());
      EXPECT_NEAR(panel->getPositionX(), place.x, 0.01f);
      EXPECT_NEAR(panel->getPositionY(), place.y, 0.01f);
    }
    game->removeChild(layer);
  }
}

TEST_F(Tutorial, ButtonStepsSlideInFromTheRightAndTheLastStepSwallowsEverythingThenGoes) {
  TWGame* game = startTutorial();
  ASSERT_NE(game, nullptr);
  // Steps 2 to 6 by the game's own count (any action takes a step).
  for (int i = 0; i < 5; ++i) game->TeachGuide_CallBack(nullptr);
  TWTeachLayer* six = shownStep(game);
  ASSERT_NE(six, nullptr);
  EXPECT_EQ(six->getStep(), 6);
  EXPECT_EQ(six->getPosition(), Vec2(win().width, 0));
  advance(2.1);
  EXPECT_EQ(six->getPosition(), Vec2(win().width, 0));
  advance(0.4);
  EXPECT_EQ(six->getPosition(), Vec2(0, 0));

  game->TeachGuide_CallBack(nullptr);
  game->TeachGuide_CallBack(nullptr);
  game->TeachGuide_CallBack(nullptr);
  TWTeachLayer* nine = shownStep(game);
  ASSERT_NE(nine, nullptr);
  ASSERT_EQ(nine->getStep(), 9);
  EXPECT_EQ(nine->getPosition(), Vec2(0, 0));
  // Every touch, a star's and a button's alike, is swallowed.
  touchAt(cell(2, 9));
  touchAt(button(TWGameUI::kTagBrush));
  touchAt(worldCentre(hud()->getPauseButton()));
  EXPECT_TRUE(board()->getSameColorArray().empty());
  EXPECT_EQ(hud()->getChildByTag(TWGameUI::kTagPauseUI), nullptr);
  EXPECT_EQ(hud()->getBrushCount(), 2);
  advance(3.9);
  EXPECT_EQ(shownStep(game), nine);
  advance(0.2);
  EXPECT_EQ(shownStep(game), nullptr);
  touchAt(cell(2, 9));
  EXPECT_EQ(board()->getSameColorArray().size(), 6u) << "play goes on without a guide";
}

TEST_F(Tutorial, APlayerWithoutPropsIsLentOneOfEachAndEndsTheTutorialWithNone) {
  TWGame* game = startTutorial(/*props=*/0);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(hud()->getMagicStarCount(), 1);
  EXPECT_EQ(hud()->getBombCount(), 1);
  EXPECT_EQ(hud()->getBrushCount(), 1);
  for (int i = 0; i < 1; ++i) game->TeachGuide_CallBack(nullptr);  // step 2
  touchAt(button(TWGameUI::kTagMagicStar));
  EXPECT_TRUE(hud()->getIsUseLuckyStar()) << "the step's prop works with an empty stock";
  EXPECT_EQ(game->getTeachStep(), 3);
  // Put back unused; its dimming layer would keep the HUD's buttons away.
  hud()->setIsUseLuckyStar(false);
  hud()->removeChildByTag(TWGameUI::kTagPropClip);
  for (int i = 0; i < 3; ++i) game->TeachGuide_CallBack(nullptr);  // step 6
  advance(2.5);
  touchAt(button(TWGameUI::kTagBrush));
  EXPECT_EQ(hud()->getBrushCount(), 0);
  advance(3.0);
  EXPECT_EQ(game->getTeachStep(), 7);
  advance(2.5);
  touchAt(button(TWGameUI::kTagBomb));
  EXPECT_TRUE(hud()->getIsUseBomb());
  touchAt(cell(8, 1));
  EXPECT_EQ(game->getTeachStep(), 9);
  advance(1.5);
  for (const char* key : {"TWProp1Num", "TWProp2Num", "TWProp3Num"})
    EXPECT_EQ(readUserData(key, true), 0) << key;
  EXPECT_EQ(hud()->getMagicStarCount(), 0) << "the lent props go back at the last step";
  EXPECT_EQ(hud()->getBrushCount(), 0);
  EXPECT_EQ(badge(TWGameUI::kTagMagicStar), 0) << "the lent magic star's badge goes too";
  EXPECT_EQ(badge(TWGameUI::kTagBrush), 0);
  hud()->useProp_brush_CallBack(nullptr);
  EXPECT_EQ(hud()->getBrushCount(), 0) << "after the tutorial an empty stock is empty";
}

TEST_F(Tutorial, AGameContinuedDuringTheTutorialStartsItOverAndSpendsItsSnapshot) {
  // Left in the middle of the tutorial: three stars in the snapshot.
  {
    std::FILE* f = std::fopen((dir_ + "/saveData.dat").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("1 0 0 45 45 0 0 0\n2 1 0 103 45 0 0 0\n3 2 0 161 45 0 0 0", f);
    std::fclose(f);
  }
  saveUserData("TWIsSave", 1, true);
  saveUserData("TWIsSave_Rolelife", 7, true);
  // The magic star and the brush were used before the tutorial was left.
  saveUserData("TWProp1Num_Save", 0, true);
  saveUserData("TWProp2Num_Save", 2, true);
  saveUserData("TWProp3Num_Save", 0, true);
  // The first step's group was taken: its points are in the saved score.
  TWGame* game = startTutorial(2, /*startMode=*/2, /*score=*/80);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(hud()->getMagicStarCount(), 1) << "the steps of the magic star need one";
  EXPECT_EQ(hud()->getBombCount(), 2);
  EXPECT_EQ(hud()->getBrushCount(), 1);
  EXPECT_EQ(grid().starCount(), 100) << "the tutorial starts over on its own board";
  ASSERT_NE(shownStep(game), nullptr);
  EXPECT_EQ(shownStep(game)->getStep(), 1);
  EXPECT_EQ(game->getScore(), 0) << "the steps start over, and their points with them";
  EXPECT_EQ(shownNumber(hud()->getScoreLabel(), "num3_"), 0);

  // The tutorial done (the bomb's end), the level passed: the next board.
  UserData::getInstance()->setNewTeach(1);
  game->updateScore(5000);
  game->gameOver();
  advance(kPassToNextGo);
  EXPECT_EQ(game->getMissionLv(), 2);
  EXPECT_EQ(UserData::getInstance()->getStartMode(), 1)
      << "the next board would be the old snapshot";
  EXPECT_FLOAT_EQ(game->getRoleLife(), game->getRoleMaxLife())
      << "the next level starts at full life, not at the saved one";
}

}  // namespace
