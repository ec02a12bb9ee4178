// The board props on the virtual clock, with the board, the effects layer and
// the HUD in one scene: the bomb's block and its payment, the brush's repaint
// and the end test after it, the magic star's chooser (colour, close, the
// tutorial's single colour) and the dimming layer that lets only the board
// through. Every prop charges its stock once and stores the daily mission;
// the tutorial game charges nothing.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "PropsFixture.h"
#include "board/BoardRules.h"
#include "board/TWBaseChess.h"
#include "board/TWUseBrushLayer.h"
#include "board/TWUseLuckyStarLayer.h"
#include "board/TWUsePropClipLayer.h"
#include "engine/ClippingNode.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"

namespace {

using engine::Vec2;

// Stars of kinds 1..4 where no two neighbours match, and columns 8 and 9 one
// group of twenty 5s, so a bomb anywhere left of column 7 leaves play going on.
BoardGrid mixedBoard() {
  BoardGrid grid;
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) grid.kind[c][r] = c >= 8 ? 5 : (c + r) % 4 + 1;
  }
  return grid;
}

std::vector<BoardCell> cellsOf(const std::vector<TWBaseChess*>& stars) {
  std::vector<BoardCell> cells;
  for (const TWBaseChess* s : stars) cells.push_back({s->getColIndex(), s->getRowIndex()});
  return cells;
}

std::string cellsText(const std::vector<BoardCell>& cells) {
  std::string text;
  for (const BoardCell& c : cells)
    text += "(" + std::to_string(c.column) + "," + std::to_string(c.row) + ")";
  return text;
}

class Props : public PropsFixture {
 protected:
  // The colour chooser on the HUD, once it has opened.
  TWUseLuckyStarLayer* chooser() const {
    return hud_ ? dynamic_cast<TWUseLuckyStarLayer*>(hud_->getChildByTag(TWUseLuckyStarLayer::kTag))
                : nullptr;
  }
  // Arms the magic star and taps the star in (column, row); the chooser has
  // finished opening.
  TWUseLuckyStarLayer* openChooser(TWChessLayer* board, int column, int row) {
    hud_->useProp_magicStar_CallBack(nullptr);
    EXPECT_TRUE(hud_->getIsUseLuckyStar());
    tapCell(board, column, row);
    advance(0.3);
    return chooser();
  }
};

// ---- Bomb ------------------------------------------------------------------------

TEST_F(Props, BombTakesTheThreeByThreeBlockAndPaysItLikeAGroupOfItsSize) {
  struct Case {
    const char* name;
    BoardCell target;
    int removed;
  };
  const Case cases[] = {{"inside", {4, 4}, 9},
                        {"left edge", {0, 5}, 6},
                        {"top edge", {3, 9}, 6},
                        {"corner", {0, 0}, 4}};
  for (const Case& c : cases) {
    restart();
    storeStocks(0, 7, 0);
    TWChessLayer* board = makeScene(mixedBoard());
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(hud_->getBombCount(), 5);
    hud_->useProp_bomb_CallBack(nullptr);
    ASSERT_TRUE(hud_->getIsUseBomb()) << c.name;

    tapCell(board, c.target.column, c.target.row);
    EXPECT_FALSE(hud_->getIsUseBomb()) << c.name;
    EXPECT_FALSE(board->isTouchSwitchOn()) << "the board waits for the explosion";
    EXPECT_EQ(cellsText(cellsOf(board->getSameColorArray())),
              cellsText(BoardRules::bombBlock(mixedBoard(), c.target)))
        << c.name;

    // Nothing is charged or removed until the bomb goes off, 1 s later.
    advance(0.9);
    EXPECT_EQ(board->getStarCount(), 100) << c.name;
    EXPECT_EQ(readUserData("TWProp2Num", true), 7) << c.name;
    EXPECT_NE(hud_->getChildByTag(TWGameUI::kTagPropClip), nullptr) << c.name;
    advance(0.2);
    EXPECT_EQ(effectsPlayed("game_sound_3.mp3"), 1) << c.name;
    EXPECT_EQ(hud_->getChildByTag(TWGameUI::kTagPropClip), nullptr) << c.name;
    EXPECT_EQ(readUserData("TWProp2Num", true), 6) << c.name;
    EXPECT_EQ(hud_->getBombCount(), 4) << c.name;
    EXPECT_EQ(badge(TWGameUI::kTagBomb), 4) << c.name;
    EXPECT_EQ(readUserData("TWMissionAch_4", true), 1) << c.name;

    advance(2.0);
    EXPECT_EQ(board->getStarCount(), 100 - c.removed) << c.name;
    const int paid = std::accumulate(scores_.begin(), scores_.end(), 0);
    EXPECT_EQ(static_cast<int>(scores_.size()), c.removed) << c.name;
    EXPECT_EQ(paid, 5 * c.removed * c.removed) << c.name;
    EXPECT_TRUE(board->isTouchSwitchOn()) << c.name;
    EXPECT_EQ(readUserData("TWProp2Num", true), 6) << "charged once: " << c.name;
  }
}

TEST_F(Props, TheTutorialsBombChargesNothingAndEndsTheTutorialGame) {
  storeStocks(0, 1, 0);
  TWChessLayer* board = makeScene(mixedBoard(), /*newTeach=*/0);
  ASSERT_NE(board, nullptr);
  hud_->useProp_bomb_CallBack(nullptr);
  tapCell(board, 8, 1);
  advance(1.1);
  EXPECT_EQ(readUserData("TWProp2Num", true), 1);
  EXPECT_EQ(hud_->getBombCount(), 1);
  EXPECT_EQ(readUserData("TWMissionAch_4", true), 1);
  EXPECT_EQ(UserData::getInstance()->getNewTeach(), 1) << "the game goes on as a normal one";
}

TEST_F(Props, WhileABombIsArmedOnlyTheBoardTakesTouches) {
  storeStocks(0, 3, 3);
  TWChessLayer* board = makeScene(mixedBoard());
  ASSERT_NE(board, nullptr);
  // Armed as the HUD arms it: the flag and the dimming layer at tag 1012.
  hud_->setIsUseBomb(true);
  TWUsePropClipLayer* clip = TWUsePropClipLayer::create();
  ASSERT_NE(clip, nullptr);
  hud_->removeChildByTag(TWGameUI::kTagPropClip);
  hud_->addChild(clip, TWGameUI::kZPropClip, TWGameUI::kTagPropClip);
  ASSERT_NE(clip->getClipper(), nullptr);
  EXPECT_TRUE(clip->getClipper()->isInverted());

  // The brush button lies outside the board: the veil swallows the press.
  touchAt(centreOf(hud_->getBrushButton()));
  EXPECT_EQ(hud_->getBrushCount(), 3);
  EXPECT_EQ(readUserData("TWProp3Num", true), 3);
  // Just outside the board's left edge, level with a star: nothing either.
  const engine::Rect box = TWChessLayer::liveBoardBox();
  touchAt(Vec2(box.minX() - 1, board->cellCentreInWorld(0, 0).y));
  EXPECT_TRUE(hud_->getIsUseBomb());
  EXPECT_EQ(board->getStarCount(), 100);
  // A star gets it.
  tapCell(board, 2, 2);
  EXPECT_FALSE(hud_->getIsUseBomb());
  EXPECT_EQ(board->getSameColorArray().size(), 9u);
}

// ---- Brush --------------------------------------------------------------------------

TEST_F(Props, TheTutorialsBrushPaintsColumnsZeroToSixInColourOneAndIsFree) {
  storeStocks(0, 0, 2);
  TWChessLayer* board = makeScene(mixedBoard(), /*newTeach=*/0);
  ASSERT_NE(board, nullptr);
  board->getBoardCell(3, 3)->attachHeart();
  hud_->useProp_brush_CallBack(nullptr);
  EXPECT_EQ(readUserData("TWProp3Num", true), 2);
  EXPECT_EQ(hud_->getBrushCount(), 1);
  EXPECT_EQ(readUserData("TWMissionAch_4", true), 1);
  EXPECT_EQ(effectsPlayed("game_sound_4.mp3"), 1);

  advance(0.4);
  EXPECT_EQ(board->toGrid(), mixedBoard()) << "the repaint comes half a second in";
  advance(0.2);
  BoardGrid painted = mixedBoard();
  for (int c = 0; c <= 6; ++c) {
    for (int r = 0; r < 10; ++r) painted.kind[c][r] = 1;
  }
  EXPECT_EQ(board->toGrid().toText(), painted.toText());
  TWBaseChess* star = board->getBoardCell(3, 3);
  EXPECT_TRUE(star->getIsAddHeart()) << "attachments stay";
  EXPECT_TRUE(star->isFrameDisplayed(
      engine::SpriteFrameCache::getInstance()->spriteFrameByName(TWBaseChess::normalFrameName(1))));

  // The stars fly out and come back to their cells.
  advance(2.5);
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) {
      const Vec2 at = board->getBoardCell(c, r)->getPosition();
      EXPECT_EQ(at, board->cellCentre(c, r)) << c << "," << r;
    }
  }
}

TEST_F(Props, TheBrushChargesOnceAndPaintsEveryStarInAColour) {
  storeStocks(0, 0, 4);
  TWChessLayer* board = makeScene(mixedBoard());
  ASSERT_NE(board, nullptr);
  hud_->useProp_brush_CallBack(nullptr);
  advance(0.6);
  EXPECT_EQ(readUserData("TWProp3Num", true), 3);
  EXPECT_EQ(hud_->getBrushCount(), 3);
  EXPECT_EQ(readUserData("TWMissionAch_4", true), 1);
  const BoardGrid grid = board->toGrid();
  EXPECT_NE(grid, mixedBoard());
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) {
      EXPECT_GE(grid.kind[c][r], 1);
      EXPECT_LE(grid.kind[c][r], 5);
    }
  }
}

TEST_F(Props, TheBrushShowSwallowsTouchesAndTheEndTestFollowsAt2point7Seconds) {
  storeStocks(0, 0, 1);
  // A lone star has no group whatever its colour: the board ends after the brush.
  TWChessLayer* board = makeScene({"1"});
  ASSERT_NE(board, nullptr);
  hud_->useProp_brush_CallBack(nullptr);
  TWEffectLayer* effects = controller()->getEffectLayer();
  ASSERT_NE(effects->getChildByTag(TWUseBrushLayer::kTag), nullptr);

  // The pause button does nothing while the brush sweeps.
  advance(1.0);
  touchAt(centreOf(hud_->getPauseButton()));
  EXPECT_EQ(hud_->getChildByTag(TWGameUI::kTagPauseUI), nullptr);

  advance(1.6);  // 2.6 s
  EXPECT_TRUE(rewards_.empty());
  EXPECT_NE(effects->getChildByTag(TWUseBrushLayer::kTag), nullptr);
  advance(0.1);  // 2.7 s
  EXPECT_EQ(effects->getChildByTag(TWUseBrushLayer::kTag), nullptr) << "gone after 2.65 s";
  advance(0.1);  // 2.8 s
  ASSERT_FALSE(rewards_.empty()) << "the end test ran";
  EXPECT_EQ(rewards_.front(), BoardRules::kFullBonus);
  EXPECT_FALSE(board->isTouchSwitchOn());
}

TEST_F(Props, TheBrushDropsAHighlightedGroupWhoseColoursItChanges) {
  storeStocks(0, 0, 1);
  TWChessLayer* board = makeScene(mixedBoard());
  ASSERT_NE(board, nullptr);
  tapCell(board, 9, 0);
  ASSERT_EQ(board->getSameColorArray().size(), 20u);
  hud_->useProp_brush_CallBack(nullptr);
  advance(0.6);
  EXPECT_TRUE(board->getSameColorArray().empty());
  EXPECT_FALSE(board->getBoardCell(9, 0)->isShowingSelectFrame());
}

// ---- Magic star --------------------------------------------------------------------------

TEST_F(Props, AChosenColourRepaintsTheStarKeepingItsAttachmentsAndChargesOnce) {
  storeStocks(3, 0, 0);
  TWChessLayer* board = makeScene(mixedBoard());
  ASSERT_NE(board, nullptr);
  TWBaseChess* star = board->getBoardCell(2, 3);
  star->attachCoin();
  star->attachHammer();
  const int before = static_cast<int>(star->getChessType());

  TWUseLuckyStarLayer* open = openChooser(board, 2, 3);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->getZOrder(), TWUseLuckyStarLayer::kZOrder);
  EXPECT_EQ(board->getChangeColorStar(), star);
  EXPECT_NE(open->getCloseButton(), nullptr);
  EXPECT_EQ(readUserData("TWProp1Num", true), 3) << "nothing is charged before the colour";
  // The chooser's blocker keeps the board from a second star.
  tapCell(board, 5, 5);
  EXPECT_EQ(board->getChangeColorStar(), star);

  const int colour = before == 5 ? 4 : 5;
  touchAt(centreOf(open->getColourButton(colour)));
  EXPECT_EQ(effectsPlayed("game_sound_2.mp3"), 1);
  EXPECT_EQ(chooser(), nullptr);
  EXPECT_FALSE(hud_->getIsUseLuckyStar());
  EXPECT_EQ(hud_->getChildByTag(TWGameUI::kTagPropClip), nullptr);
  EXPECT_EQ(readUserData("TWProp1Num", true), 2);
  EXPECT_EQ(hud_->getMagicStarCount(), 2);
  EXPECT_EQ(badge(TWGameUI::kTagMagicStar), 2);
  EXPECT_EQ(readUserData("TWMissionAch_4", true), 1);
  EXPECT_FALSE(board->isTouchSwitchOn());
  EXPECT_EQ(static_cast<int>(star->getChessType()), before) << "repainted 0.2 s later";

  advance(0.25);
  EXPECT_EQ(static_cast<int>(star->getChessType()), colour);
  EXPECT_TRUE(star->getIsAddCoin());
  EXPECT_TRUE(star->getIsAddHammer());
  EXPECT_FALSE(star->getIsAddHeart());
  EXPECT_EQ(board->getChangeColorStar(), nullptr);
  EXPECT_TRUE(board->isTouchSwitchOn());
  advance(0.5);
  EXPECT_FLOAT_EQ(star->getScale(), 1.0f);
  EXPECT_TRUE(star->isVisible());
  EXPECT_EQ(readUserData("TWProp1Num", true), 2) << "charged once";
}

TEST_F(Props, ClosingTheChooserLeavesTheStarAndTheCountsAsTheyWere) {
  storeStocks(2, 0, 0);
  TWChessLayer* board = makeScene(mixedBoard());
  ASSERT_NE(board, nullptr);
  TWBaseChess* star = board->getBoardCell(1, 1);
  const int before = static_cast<int>(star->getChessType());
  TWUseLuckyStarLayer* open = openChooser(board, 1, 1);
  ASSERT_NE(open, nullptr);
  ASSERT_NE(open->getCloseButton(), nullptr);
  touchAt(centreOf(open->getCloseButton()));
  EXPECT_EQ(effectsPlayed("menu_sound_3.mp3"), 1);
  EXPECT_FALSE(hud_->getIsUseLuckyStar());
  EXPECT_EQ(hud_->getChildByTag(TWGameUI::kTagPropClip), nullptr);
  EXPECT_EQ(board->getChangeColorStar(), nullptr);
  EXPECT_FLOAT_EQ(star->getScale(), 1.0f);
  advance(0.2);
  EXPECT_EQ(chooser(), nullptr) << "flattened and gone";
  EXPECT_EQ(static_cast<int>(star->getChessType()), before);
  EXPECT_EQ(readUserData("TWProp1Num", true), 2);
  EXPECT_EQ(hud_->getMagicStarCount(), 2);
  EXPECT_EQ(readUserData("TWMissionAch_4", true), 0);
  // The board plays on as before.
  EXPECT_TRUE(board->isTouchSwitchOn());
  tapCell(board, 9, 9);
  EXPECT_EQ(board->getSameColorArray().size(), 20u);
}

TEST_F(Props, TheTutorialsChooserOffersColourFiveOnlyAndChargesOnlyTheGamesCount) {
  storeStocks(1, 0, 0);
  TWChessLayer* board = makeScene(mixedBoard(), /*newTeach=*/0);
  ASSERT_NE(board, nullptr);
  TWUseLuckyStarLayer* open = openChooser(board, 0, 6);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->getCloseButton(), nullptr);
  for (int colour = 1; colour <= 4; ++colour) {
    EXPECT_FALSE(open->getColourButton(colour)->isEnabled()) << colour;
  }
  touchAt(centreOf(open->getColourButton(1)));
  EXPECT_NE(chooser(), nullptr) << "a disabled colour does nothing";
  touchAt(centreOf(open->getColourButton(5)));
  advance(0.25);
  EXPECT_EQ(static_cast<int>(board->getBoardCell(0, 6)->getChessType()), 5);
  EXPECT_EQ(readUserData("TWProp1Num", true), 1);
  EXPECT_EQ(hud_->getMagicStarCount(), 0);
  EXPECT_EQ(readUserData("TWMissionAch_4", true), 1);
}

TEST_F(Props, AColourChangeThatLeavesNoGroupEndsTheBoard) {
  storeStocks(1, 0, 0);
  // One group on the board, the two 1s of column 0.
  TWChessLayer* board = makeScene({"12", "13"});
  ASSERT_NE(board, nullptr);
  TWUseLuckyStarLayer* open = openChooser(board, 0, 1);
  ASSERT_NE(open, nullptr);
  touchAt(centreOf(open->getColourButton(4)));
  advance(0.25);
  ASSERT_FALSE(rewards_.empty()) << "the end test ran after the repaint";
  EXPECT_EQ(rewards_.front(), BoardRules::kFullBonus);
  EXPECT_FALSE(board->isTouchSwitchOn());
}

}  // namespace
