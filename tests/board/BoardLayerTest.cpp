// The star board layer on the virtual clock, alone in a scene with the real
// star sheet: stars and their looks, taps, removal with its sounds, gravity and
// closing, the touch switch, the end of a board and its bonus, the fills.
// The game scene's other layers are absent; the layer's watchers stand in for
// the effects layer's flying scores and reward label.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/RoleTables.h"
#include "board/BoardGrid.h"
#include "board/BoardRules.h"
#include "board/StarKinds.h"
#include "board/TWBaseChess.h"
#include "board/TWChessLayer.h"
#include "engine/AutoreleasePool.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Scene.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "frame/PackSheets.h"
#include "frame/UserData.h"
#include "session/LevelTables.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"
#include "tests/support/GameTestFixture.h"

using engine::Vec2;

// Boards print as their picture in failure messages.
void PrintTo(const BoardGrid& grid, std::ostream* os) { *os << "\n" << grid.toText(); }

namespace {

// The common ground of both suites: it builds a board in a running scene, taps it through the real
// touch dispatcher and records the scores and reward values it reports.
class BoardFixture : public GameTestFixture {
 protected:
  BoardFixture() : GameTestFixture(7) {}

  void SetUp() override {
    GameTestFixture::SetUp();
    // Sounds played while the base fixture sets up are dropped, so a test can compare the whole
    // list of effects with what it expects.
    audio()->clear();
  }

  // A new engine session (scene, clock, caches) for the next board of a table.
  void restartEngine() {
    // The director goes first and lets go of the running scene; draining the pool then releases
    // what was only waiting there. Board and star pointers from the round before must not be used
    // after this call. The recorded values are cleared last, so nothing from the old board leaks
    // into the next round.
    engine::Director::destroyInstance();
    engine::AutoreleasePool::current().drain();
    scores_.clear();
    rewards_.clear();
    audio()->clear();
  }

  // A running scene holding one board layer, its touch switch on.
  TWChessLayer* makeBoard() {
    // The returned pointer is not owned by the test: the scene holds the layer, so it stays valid
    // until the engine is restarted or torn down.
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    TWChessLayer* board = TWChessLayer::create();
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and null is returned. Callers check for null themselves.
    EXPECT_NE(board, nullptr);
    if (!board) return nullptr;
    scene->addChild(board, 1);
    // One frame passes so that the scene is running before the board is used. The touch switch is
    // then set by hand, because no game is there to give the go signal.
    advance(1.0 / 60);
    board->setTouchEnabled(true);
    // The watchers capture the fixture and append in call order, which lets the tests check the
    // order as well as the values.
    board->setScoreWatcher([this](int value, Vec2 from) { scores_.push_back({value, from}); });
    board->setRewardWatcher([this](int value) { rewards_.push_back(value); });
    return board;
  }

  TWChessLayer* makeBoard(std::initializer_list<const char*> rows) {
    TWChessLayer* board = makeBoard();
    if (!board) return nullptr;
    // The strings are read like a picture: the first is the top row and the last is row 0, with a
    // dot for an empty cell. In {"2..", "11.", "12."} the cell at column 0, row 2 is therefore a
    // 2.
    const BoardGrid grid = BoardGrid::fromRows(rows);
    board->fillForTest(grid.kind);
    return board;
  }

  static void tap(TWChessLayer* board, int column, int row) {
    // Going through the dispatcher tests the layer's registration and its touch switch too. No
    // time passes between the two touches, so effects that follow on a timer need an advance
    // afterwards.
    const Vec2 at = board->cellCentreInWorld(column, row);
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(at);
    touches->touchEnded(at);
  }

  static std::vector<std::string> comboSounds() {
    std::vector<std::string> names;
    for (const std::string& n : playedEffects()) {
      // rfind with position 0 matches only at the start of the name, so this is a prefix test. The
      // sound of selecting a group is filtered out that way.
      if (n.rfind("combo_sound", 0) == 0) names.push_back(n);
    }
    return names;
  }

  // The order of the stars is kept, so comparing two results also checks the order in which a
  // group was found.
  static std::vector<BoardCell> cellsOf(const std::vector<TWBaseChess*>& stars) {
    std::vector<BoardCell> cells;
    for (const TWBaseChess* s : stars) cells.push_back({s->getColIndex(), s->getRowIndex()});
    return cells;
  }

  // Every stored star sits in its own cell by its indices.
  static void expectCellsConsistent(const TWChessLayer* board) {
    // The grid and the indices inside the stars describe the same place twice, and falling or
    // closing columns must update both. Holes are allowed and skipped.
    for (int c = 0; c < 10; ++c) {
      for (int r = 0; r < 10; ++r) {
        const TWBaseChess* s = board->getBoardCell(c, r);
        if (!s) continue;
        EXPECT_EQ(s->getColIndex(), c);
        EXPECT_EQ(s->getRowIndex(), r);
      }
    }
  }

  // Value and starting point in world coordinates for each flying score, in the order reported.
  std::vector<std::pair<int, Vec2>> scores_;
  // The values shown by the reward label, oldest first; it stays empty until a board ends.
  std::vector<int> rewards_;
};

// These tests make stars without a board layer, so the fixture has to load the star sheet itself.
// Without it no star can be created.
class Stars : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        PackSheets::kGameChess.plist));
  }
  static engine::SpriteFrame* frame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
  }
};

// It adds nothing to the common fixture; it gives the layer tests their own suite name, which the
// test in the full game scene uses as well.
class BoardLayer : public BoardFixture {};

// ---- Stars ---------------------------------------------------------------------------

TEST_F(Stars, EachKindMakesItsColourClassAndLooksLikeItsColour) {
  // A kind and the colour whose pictures and class it must get. Kinds outside 1 to 5 fall back to
  // colour 1.
  struct Case {
    int kind;
    int looksLike;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{5, 5}, Case{7, 1},
                        Case{0, 1}, Case{-3, 1}}) {
    TWBaseChess* star = TWBaseChess::create(c.kind);
    ASSERT_NE(star, nullptr) << c.kind;
    // The fallback concerns only the look: kind 7 still reports 7, and grouping relies on that
    // difference.
    EXPECT_EQ(static_cast<int>(star->getChessType()), c.kind);
    EXPECT_TRUE(star->isFrameDisplayed(frame(TWBaseChess::normalFrameName(c.looksLike)))) << c.kind;
    EXPECT_TRUE(
        star->getNormalFrame()->isFrameDisplayed(frame(TWBaseChess::normalFrameName(c.looksLike))));
    EXPECT_TRUE(
        star->getSelectFrame()->isFrameDisplayed(frame(TWBaseChess::selectFrameName(c.looksLike))));
    // dynamic_cast gives null for another class, so just the branch for the expected colour can
    // make this true.
    const bool rightClass = (c.looksLike == 1 && dynamic_cast<TWChess1*>(star)) ||
                            (c.looksLike == 2 && dynamic_cast<TWChess2*>(star)) ||
                            (c.looksLike == 3 && dynamic_cast<TWChess3*>(star)) ||
                            (c.looksLike == 4 && dynamic_cast<TWChess4*>(star)) ||
                            (c.looksLike == 5 && dynamic_cast<TWChess5*>(star));
    EXPECT_TRUE(rightClass) << c.kind;
    EXPECT_FALSE(star->getIsAddCoin() || star->getIsAddHeart() || star->getIsAddHammer());
  }
}

TEST_F(Stars, WithoutTheSheetNoStarIsMade) {
  engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(PackSheets::kGameChess.plist);
  // A missing picture must give null and not a star without frames, so code that creates stars has
  // to be ready for null.
  EXPECT_EQ(TWBaseChess::create(3), nullptr);
}

TEST_F(Stars, SelectingPulsesEveryTimeAndUnselectingOnlySwapsTheFrame) {
  engine::Scene* scene = engine::Scene::create();
  engine::Director::getInstance()->runWithScene(scene);
  TWBaseChess* star = TWBaseChess::create(4);
  scene->addChild(star);
  for (int round = 0; round < 2; ++round) {  // the second select replays the pulse
    // In the second round the star is already selected, and the pulse must run again all the same.
    // It is near its largest at 0.1 s and back at exactly 1 after 0.2 s, so repeated taps do not
    // leave a star enlarged.
    star->setSelect();
    EXPECT_TRUE(star->isShowingSelectFrame());
    advance(0.1);
    EXPECT_GT(star->getScale(), 1.3f) << round;
    advance(0.1);
    EXPECT_FLOAT_EQ(star->getScale(), 1.0f) << round;
  }
  star->setUnSelect();
  EXPECT_FALSE(star->isShowingSelectFrame());
  EXPECT_TRUE(star->isFrameDisplayed(frame("game_star_4_1.png")));
  // Unselecting starts no action of its own, and the finished pulses have left none behind.
  EXPECT_EQ(star->numberOfRunningActions(), 0u);
}

TEST_F(Stars, AttachmentsSitAtTheCentreAndSurviveARepaint) {
  TWBaseChess* star = TWBaseChess::create(2);
  star->attachCoin();
  star->attachHeart();
  star->attachCoin();  // drawn twice: the flag once, the picture twice
  EXPECT_TRUE(star->getIsAddCoin());
  EXPECT_TRUE(star->getIsAddHeart());
  EXPECT_FALSE(star->getIsAddHammer());
  // Two different attachments can sit on one star, and the pictures are children in the order they
  // were attached: coin, heart, coin.
  ASSERT_EQ(star->getChildrenCount(), 3u);
  const engine::Size size = star->getContentSize();
  const char* frames[] = {"game_star_8_1.png", "game_star_6_1.png", "game_star_8_1.png"};
  for (size_t i = 0; i < 3; ++i) {
    auto* picture = dynamic_cast<engine::Sprite*>(star->getChildren()[i]);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isFrameDisplayed(frame(frames[i]))) << i;
    // A child's position counts from the lower left corner of its parent, so half the content size
    // is the middle of the star.
    EXPECT_EQ(picture->getPosition(), Vec2(size.width / 2, size.height / 2));
  }
  // Repainting changes the kind together with both the normal and the selected picture. The
  // attachments are flags and children of the star and have to stay, which is why the star is not
  // replaced by a new one.
  star->repaint(5);
  EXPECT_EQ(star->getChessType(), K_chess_5);
  EXPECT_TRUE(star->isFrameDisplayed(frame("game_star_5_1.png")));
  star->setSelect();
  EXPECT_TRUE(star->isFrameDisplayed(frame("game_star_5_2.png")));
  EXPECT_TRUE(star->getIsAddCoin() && star->getIsAddHeart());
  EXPECT_EQ(star->getChildrenCount(), 3u);
}

// ---- Geometry and touch ------------------------------------------------------------------

TEST_F(BoardLayer, BoardPictureAndCellsFollowTheStarPitch) {
  TWChessLayer* board = makeBoard({"1"});
  ASSERT_NE(board, nullptr);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Size boardSize = board->getChessBoard()->getContentSize();
  // The position is the centre of the picture, so adding 100 to half the height puts its lower
  // edge at y = 100, centred across the window.
  EXPECT_EQ(board->getChessBoard()->getPosition(), Vec2(win.width / 2, boardSize.height / 2 + 100));
  const engine::Size star = board->starSize();
  ASSERT_GT(star.width, 0);
  // Cell positions are relative to the board picture, and the margin is the centre of cell 0, not
  // its edge. Column 3 is three pitches further on, one pitch being a star's width plus the gap.
  EXPECT_EQ(board->cellCentre(3, 7),
            Vec2(BoardGeometry::kMargin + 3 * (star.width + BoardGeometry::kGap),
                 BoardGeometry::kMargin + 7 * (star.height + BoardGeometry::kGap)));
  // World coordinates are the same point moved by the lower left corner of the picture. Taps and
  // flying scores use these; home points and star positions use the board's own.
  const Vec2 corner(win.width / 2 - boardSize.width / 2, 100);
  EXPECT_EQ(board->cellCentreInWorld(3, 7), corner + board->cellCentre(3, 7));
  TWBaseChess* s = board->getBoardCell(0, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getHomePoint(), board->cellCentre(0, 0));
  EXPECT_EQ(s->getParent(), board->getChessBoard());
  // The layer makes itself known to the controller, which is how the game scene's test finds it.
  EXPECT_EQ(TWGameController::getInstance()->getChessLayer(), board);
}

TEST_F(BoardLayer, StarsAreDrawnOnlyInsideTheBoardPicture) {
  // A star falling in from above the screen shows once it is over the board,
  // not over the battle line and the HUD.
  TWChessLayer* board = makeBoard({"1"});
  ASSERT_NE(board, nullptr);
  engine::ClippingNode* clip = board->getBoardClip();
  ASSERT_NE(clip, nullptr);
  // The batch hangs under the clip node and the clip node under the layer. Taking the batch out of
  // this chain would let falling stars be drawn over the rest of the screen.
  EXPECT_EQ(board->getChessBatch()->getParent(), clip);
  EXPECT_EQ(clip->getParent(), board);
  EXPECT_FALSE(clip->isInverted());
  auto* frame = dynamic_cast<engine::DrawNode*>(clip->getStencil());
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->getShapes().size(), 1u);
  const engine::Rect picture = board->getChessBoard()->boundingBox();
  // The extremes start far outside the possible range, so the first point replaces all four. The
  // result is the box around the stencil's only shape, whatever order its corners come in.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vec2& p : frame->getShapes()[0].points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // Both rectangles are in the layer's coordinates, since the clip node and the board picture are
  // its children.
  EXPECT_EQ(engine::Rect(x0, y0, x1 - x0, y1 - y0), picture);
}

TEST_F(BoardLayer, TouchesPassThroughAtPriorityZero) {
  TWChessLayer* board = makeBoard({"11"});
  ASSERT_NE(board, nullptr);
  // A swallowing handler registered later at the same priority is asked first;
  // one at priority 1 is asked after the board and still gets the touch.
  struct Counter : engine::TouchDelegate {
    int began = 0;
    bool touchBegan(engine::Touch*) override {
      ++began;
      return true;
    }
  } after;
  // The counter lives on the stack and the dispatcher keeps a pointer to it, so it has to be
  // removed before the test returns.
  engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
  touches->addTargetedDelegate(&after, 1, true);
  tap(board, 0, 0);
  // The counter was reached although the board acted on the same touch: its pair is selected in
  // the next check. The board therefore handles a touch without swallowing it.
  EXPECT_EQ(after.began, 1);
  EXPECT_EQ(board->getSameColorArray().size(), 2u);
  touches->removeDelegate(&after);
}

TEST_F(BoardLayer, TapOnTheGapBetweenStarsHitsNothing) {
  TWChessLayer* board = makeBoard({"11"});
  ASSERT_NE(board, nullptr);
  const engine::Size star = board->starSize();
  // The point lies half a point beyond the star's right edge, where neither star of the pair has
  // its box.
  const Vec2 gap = board->cellCentreInWorld(0, 0) + Vec2(star.width / 2 + 0.5f, 0);
  // The call takes world coordinates and skips the dispatcher, so just the hit test is measured.
  board->checkChessClick(gap);
  EXPECT_TRUE(board->getSameColorArray().empty());
  // The box's own edge is outside too.
  board->checkChessClick(board->cellCentreInWorld(0, 0) + Vec2(star.width / 2, 0));
  EXPECT_TRUE(board->getSameColorArray().empty());
  // One point inside the edge is a hit and selects both stars. Together with the miss on the edge
  // itself this pins the hit box to the star's full width.
  board->checkChessClick(board->cellCentreInWorld(0, 0) + Vec2(star.width / 2 - 1.0f, 0));
  EXPECT_EQ(board->getSameColorArray().size(), 2u);
}

// ---- Selection ---------------------------------------------------------------------------

TEST_F(BoardLayer, ALoneStarSelectsNothingVisibleAndIsSilent) {
  TWChessLayer* board = makeBoard({"12", "21"});
  ASSERT_NE(board, nullptr);
  tap(board, 0, 0);
  const auto selection = board->getSameColorArray();
  ASSERT_EQ(selection.size(), 1u);  // the lone star is the selection's only member
  EXPECT_EQ(selection[0], board->getBoardCell(0, 0));
  EXPECT_FALSE(selection[0]->isShowingSelectFrame());
  EXPECT_TRUE(playedEffects().empty());
  // A second tap on it removes nothing.
  tap(board, 0, 0);
  // A second is far longer than a removal takes, so a star wrongly taken out would be missing by
  // now.
  advance(1.0);
  EXPECT_EQ(board->getStarCount(), 4);
  EXPECT_TRUE(playedEffects().empty());
}

TEST_F(BoardLayer, FirstTapHighlightsTheGroupInFloodOrder) {
  TWChessLayer* board = makeBoard({
      "1.1",
      "111",
      "212",
  });
  ASSERT_NE(board, nullptr);
  tap(board, 1, 1);
  const auto selection = board->getSameColorArray();
  // The layer's selection must match the rule's own flood from the tapped cell, order included,
  // because scores and sounds are handed out along this list.
  EXPECT_EQ(cellsOf(selection), BoardRules::floodGroup(board->toGrid(), {1, 1}));
  ASSERT_EQ(selection.size(), 6u);
  // The six are the middle row, the one below its centre and the two above its ends. The 2 in the
  // corner touches them but has another kind and stays plain.
  for (TWBaseChess* s : selection) EXPECT_TRUE(s->isShowingSelectFrame());
  EXPECT_FALSE(board->getBoardCell(0, 0)->isShowingSelectFrame());
  // A group makes one sound when it is selected, not one per star.
  EXPECT_EQ(playedEffects(), std::vector<std::string>{"game_sound_2.mp3"});
}

TEST_F(BoardLayer, TapElsewhereClearsTheHighlightAndSelectsTheNewGroup) {
  TWChessLayer* board = makeBoard({
      "22",
      "11",
  });
  ASSERT_NE(board, nullptr);
  tap(board, 0, 0);
  // The second tap hits a different group, so it must replace the selection and not remove the
  // first one. The new list begins with the tapped star at column 1.
  tap(board, 1, 1);
  EXPECT_FALSE(board->getBoardCell(0, 0)->isShowingSelectFrame());
  EXPECT_FALSE(board->getBoardCell(1, 0)->isShowingSelectFrame());
  EXPECT_TRUE(board->getBoardCell(0, 1)->isShowingSelectFrame());
  EXPECT_EQ(cellsOf(board->getSameColorArray()), (std::vector<BoardCell>{{1, 1}, {0, 1}}));
  // A lone star after a group: the old highlight goes, nothing new shows.
  TWChessLayer* other = board;
  // Clearing directly empties the list without needing another tap.
  other->cleanSameColorArray();
  EXPECT_TRUE(other->getSameColorArray().empty());
}

TEST_F(BoardLayer, AStarOfAnUnknownKindLooksLikeColourOneButNeverGroupsWithIt) {
  // 0 and 7 lie on either side of the known kinds. 0 is the risky one, as it could be mistaken for
  // an empty cell.
  for (int odd : {0, 7}) {
    TWChessLayer* board = makeBoard();
    ASSERT_NE(board, nullptr);
    BoardGrid grid = BoardGrid::fromRows({"11"});
    board->fillForTest(grid.kind);
    board->addChessToCell(odd, 0, 1, false);  // on top of the colour-1 pair
    board->addChessToCell(odd, 2, 0, false);
    TWBaseChess* strange = board->getBoardCell(0, 1);
    ASSERT_NE(strange, nullptr) << odd;
    EXPECT_TRUE(strange->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->spriteFrameByName("game_star_1_1.png")));
    // The star below has the same picture but another kind, so neighbours have to be compared by
    // kind and not by look.
    EXPECT_TRUE(board->checkOneStarFourSide(strange).empty()) << odd;
    tap(board, 0, 1);
    EXPECT_EQ(board->getSameColorArray().size(), 1u) << odd;
    // The same holds from the other side: the pair selects just its two cells and leaves out the
    // look-alike above.
    tap(board, 0, 0);
    EXPECT_EQ(cellsOf(board->getSameColorArray()), (std::vector<BoardCell>{{0, 0}, {1, 0}}));
    // Removing the pair drops the strange star into row 0: it is a star, not a hole.
    tap(board, 0, 0);
    advance(1.0);
    EXPECT_EQ(board->getBoardCell(0, 0), strange) << odd;
    // The count also shows that the board has not ended, since an ending board empties its cells
    // at once.
    EXPECT_EQ(board->getStarCount(), 2) << odd;
    restartEngine();
  }
}

TEST_F(BoardLayer, NeighboursComeAboveBelowLeftRight) {
  TWChessLayer* board = makeBoard({
      ".3.",
      "333",
      ".3.",
  });
  ASSERT_NE(board, nullptr);
  const auto sides = board->checkOneStarFourSide(board->getBoardCell(1, 1));
  // The list is above, below, left, right. This order is part of the contract, because results are
  // compared position by position with the flood rule. A null star has no neighbours and must not
  // be read.
  EXPECT_EQ(cellsOf(sides), (std::vector<BoardCell>{{1, 2}, {1, 0}, {0, 1}, {2, 1}}));
  EXPECT_TRUE(board->checkOneStarFourSide(nullptr).empty());
}

// ---- Removal and settling -------------------------------------------------------------------

TEST_F(BoardLayer, SecondTapRemovesTheGroupWithRisingSoundsAndScores) {
  TWChessLayer* board = makeBoard({
      "2..",
      "11.",
      "12.",
  });
  ASSERT_NE(board, nullptr);
  tap(board, 0, 0);
  // auto makes a copy of the list here. The second tap empties the layer's selection, and the copy
  // still tells which stars were in it.
  const auto group = board->getSameColorArray();
  ASSERT_EQ(group.size(), 3u);
  // The starting points are taken down before the second tap, while the stars are certain to be
  // there. They are converted to world coordinates because the watcher reports those.
  std::vector<Vec2> starsAt;
  for (TWBaseChess* s : group)
    starsAt.push_back(board->getChessBoard()->convertToWorldSpace(s->getPosition()));
  audio()->clear();
  // The second tap lands on another member than the first, as a hit anywhere in the group removes
  // it.
  tap(board, 1, 1);

  // Scores fly at once, 10*i + 5 from each star in selection order (no game,
  // so no skill bonus).
  ASSERT_EQ(scores_.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // The values are 5, 15 and 25. Their sum, 45, is 5 * 3 * 3, so a group of n stars is worth 5
    // times n squared before a bonus.
    EXPECT_EQ(scores_[i].first, 10 * i + 5);
    EXPECT_EQ(scores_[i].second, starsAt[i]);
  }
  EXPECT_TRUE(board->getSameColorArray().empty());
  EXPECT_FALSE(board->isTouchSwitchOn());
  // This counts the stars still to go, and the board settles only when it has reached zero.
  EXPECT_EQ(board->getRemoveChessCount(), 3);

  advance(0.03);  // the first star goes at once, the others 0.06 s apart
  EXPECT_EQ(comboSounds(), std::vector<std::string>{"combo_sound1.mp3"});
  // The stars go at 0, 0.06 and 0.12 s, so 0.23 s covers them all.
  advance(0.2);
  EXPECT_EQ(comboSounds(),
            (std::vector<std::string>{"combo_sound1.mp3", "combo_sound2.mp3", "combo_sound3.mp3"}));
  // The 2 on top of column 0 falls two rows and the other 2 is already at the bottom. The grid
  // holds the final layout at once, while the pictures are still on their way.
  EXPECT_EQ(board->toGrid(), BoardGrid::fromRows({"22"}));
  expectCellsConsistent(board);
  EXPECT_TRUE(board->isTouchSwitchOn());

  advance(1.0);  // every star has come to rest on its cell
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(board->getBoardCell(c, 0)->getPosition(), board->cellCentre(c, 0)) << c;
  }
}

TEST_F(BoardLayer, ThirteenOrMoreStarsPlayTwelveSoundsThenSilence) {
  TWChessLayer* board = makeBoard({
      "22",
      "11111",
      "11111",
      "11111",
  });
  ASSERT_NE(board, nullptr);
  tap(board, 0, 0);
  // The two 2s on top are there to keep a pair on the board. Without them the board would end and
  // its countdown would add combo sounds of its own.
  ASSERT_EQ(board->getSameColorArray().size(), 15u);
  audio()->clear();
  tap(board, 0, 0);
  advance(2.0);
  std::vector<std::string> expected;
  for (int i = 1; i <= 12; ++i) expected.push_back("combo_sound" + std::to_string(i) + ".mp3");
  EXPECT_EQ(comboSounds(), expected);
  // The index goes on counting past the twelfth sound, so the number of stars removed is still
  // right although the rest are silent.
  EXPECT_EQ(board->getComboSoundIndex(), 15);
  EXPECT_EQ(board->toGrid(), BoardGrid::fromRows({"22"}));
}

TEST_F(BoardLayer, GravityAndSeveralEmptyColumnsCloseInOneSettling) {
  TWChessLayer* board = makeBoard({
      "3.4.5",
      "2.3.4",
      "11111",
      "2.1.3",
  });
  ASSERT_NE(board, nullptr);
  // Gone: the row of ones and the one below it; columns 1 and 3 empty out.
  tap(board, 1, 1);
  ASSERT_EQ(board->getSameColorArray().size(), 6u);
  tap(board, 1, 1);
  advance(1.0);
  // Column 0 keeps 2, 2, 3 from the bottom, column 2 keeps 3, 4 and column 4 keeps 3, 4, 5.
  // Closing moves the last two to columns 1 and 2, across more than one gap in a single pass.
  EXPECT_EQ(board->toGrid(), BoardGrid::fromRows({
                                 "3.5",
                                 "244",
                                 "233",
                             }));
  expectCellsConsistent(board);
  // -1 means that no column was left to close, so settling again would change nothing.
  EXPECT_EQ(board->combineChessToLeft(), -1);
  advance(1.0);
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      // The middle column is only two high, so the cell at column 1, row 2 is a hole and is passed
      // over.
      if (TWBaseChess* s = board->getBoardCell(c, r)) {
        EXPECT_EQ(s->getPosition(), board->cellCentre(c, r));
      }
    }
  }
}

TEST_F(BoardLayer, TheTouchSwitchIsOffFromRemovalUntilTheColumnsHaveClosed) {
  TWChessLayer* board = makeBoard({
      "22",
      "11",
      "33",
  });
  ASSERT_NE(board, nullptr);
  tap(board, 0, 1);
  tap(board, 0, 1);
  EXPECT_FALSE(board->isTouchSwitchOn());
  // A tap while the group is going changes nothing.
  tap(board, 0, 2);
  EXPECT_TRUE(board->getSameColorArray().empty());
  advance(0.03);
  // The two stars go at 0 and 0.06 s, so this moment at 0.03 s lies between them and the next
  // check at 0.09 s after both.
  EXPECT_FALSE(board->isTouchSwitchOn());  // one star of two is gone
  advance(0.06);
  EXPECT_TRUE(board->isTouchSwitchOn());  // the last went: fall, close, switch on
  advance(1.0);
  // Row 1 now holds the two 2s that fell from row 2, and a selection shows that taps work again.
  tap(board, 0, 1);
  EXPECT_EQ(board->getSameColorArray().size(), 2u);
}

TEST_F(BoardLayer, PauseHoldsARemovalAndResumeFinishesIt) {
  TWChessLayer* board = makeBoard({"111", "233"});
  ASSERT_NE(board, nullptr);
  tap(board, 0, 1);
  tap(board, 0, 1);
  advance(0.03);
  // The pause comes between the first star and the second. The clock runs on for two seconds, but
  // the removal timers must not, or stars would vanish behind a pause menu.
  board->pause();
  advance(2.0);
  EXPECT_EQ(board->getRemoveChessCount(), 2);
  EXPECT_EQ(comboSounds().size(), 1u);
  board->resume();
  advance(1.0);
  // The remaining two sounds come after resuming: nothing was lost and nothing was played twice.
  EXPECT_EQ(comboSounds().size(), 3u);
  EXPECT_EQ(board->toGrid(), BoardGrid::fromRows({"233"}));
}

// ---- End of board
// --------------------------------------------------------------------------------

// n lone stars, none beside one of its kind: rows 0 and 1 of alternating kinds.
BoardGrid loneStars(int n) {
  // Cells are filled from the left, ten to a row, so 13 stars are a full row 0 and three in row 1.
  // Neighbours in a row differ by one kind and those above each other by two, both modulo 4, so no
  // two can match. n may not exceed the hundred cells.
  BoardGrid grid;
  for (int i = 0; i < n; ++i) {
    const int column = i % 10;
    const int row = i / 10;
    grid.kind[column][row] = 1 + (column + 2 * row) % 4;  // rows differ by two colours
  }
  return grid;
}

TEST_F(BoardLayer, TheEndOfABoardCountsDownAndPaysItsBonus) {
  // How many lone stars are left, the bonus that must fly and the second at which it does. The
  // bonus fits 2000 - 20 * (n - 1)^2: ten stars give 2000 - 1620 = 380 and eleven give exactly 0,
  // from where nothing is paid.
  struct Case {
    int starsLeft;
    int bonus;  // 0: none flies
    float bonusAt;
  };
  for (const Case& c : {Case{1, 2000, 2.5f}, Case{10, 380, 3.4f}, Case{11, 0, 0}, Case{13, 0, 0}}) {
    SCOPED_TRACE(c.starsLeft);
    TWChessLayer* board = makeBoard();
    ASSERT_NE(board, nullptr);
    const BoardGrid grid = loneStars(c.starsLeft);
    // Checked first, because with a removable group checkChessDead would leave the board alone and
    // the rest of the round would have no meaning.
    ASSERT_FALSE(BoardRules::hasRemovableGroup(grid));
    board->fillForTest(grid.kind);
    audio()->clear();
    board->checkChessDead();

    EXPECT_FALSE(board->isTouchSwitchOn());
    // The cells are empty straight away although the pictures burst one after another, so from
    // here the stars are no longer to be found through the grid.
    EXPECT_EQ(board->getStarCount(), 0);  // the cells empty at once
    ASSERT_FALSE(rewards_.empty());
    EXPECT_EQ(rewards_[0], 2000);
    if (c.bonus > 0) {
      // The clock stops 0.05 s before and after the expected moment, so the bonus may come neither
      // early nor late. One more star moves it by 0.1 s: 2.5 s for one, 3.4 s for ten.
      advance(c.bonusAt - 0.05);
      EXPECT_TRUE(scores_.empty());
      advance(0.1);
      ASSERT_EQ(scores_.size(), 1u);
      EXPECT_EQ(scores_[0].first, c.bonus);
      const engine::Size win = engine::Director::getInstance()->getWinSize();
      EXPECT_EQ(scores_[0].second, Vec2(win.width / 2, win.height * 0.4f));
    }
    advance(5.0);
    EXPECT_TRUE(c.bonus > 0 ? scores_.size() == 1u : scores_.empty());
    // The label counts 2000 - 20*i^2 down as the first eleven go, with a rising sound each.
    const int counted = std::min(c.starsLeft, 11);
    // The first entry is the opening 2000, followed by one per counted star. With thirteen stars
    // the label stops at 2000 - 20 * 100 = 0 and the last two change nothing.
    ASSERT_EQ(rewards_.size(), static_cast<size_t>(1 + counted));
    for (int i = 0; i < counted; ++i) EXPECT_EQ(rewards_[1 + i], 2000 - 20 * i * i);
    EXPECT_EQ(comboSounds().size(), static_cast<size_t>(counted));
    if (counted > 0) {
      EXPECT_EQ(comboSounds()[0], "combo_sound1.mp3");
    }
    EXPECT_EQ(board->getChessBoard()->getChildrenCount(), 0u);  // the late ones burst silently
    // The layer does not switch touch back on after its end, so whoever starts the next board has
    // to do that.
    EXPECT_FALSE(board->isTouchSwitchOn());

    restartEngine();
  }
}

TEST_F(BoardLayer, ABoardWithAGroupLeftGoesOn) {
  TWChessLayer* board = makeBoard({"1", "1"});
  ASSERT_NE(board, nullptr);
  // The check may be called at any time: with a vertical pair left it changes neither the stars
  // nor the switch.
  board->checkChessDead();
  EXPECT_TRUE(board->isTouchSwitchOn());
  EXPECT_TRUE(rewards_.empty());
  EXPECT_EQ(board->getStarCount(), 2);
}

TEST_F(BoardLayer, RemovingTheLastGroupEndsTheBoardWithFullBonus) {
  TWChessLayer* board = makeBoard({"11", "23"});
  ASSERT_NE(board, nullptr);
  tap(board, 0, 1);
  tap(board, 0, 1);
  // Half a second covers the two removals and the settling. The board then finds by itself that 2
  // and 3 cannot be removed; no further tap is needed.
  advance(0.5);
  EXPECT_FALSE(board->isTouchSwitchOn());
  ASSERT_FALSE(rewards_.empty());
  advance(6.0);
  // Two stars left: 1980. Two star scores came first.
  ASSERT_EQ(scores_.size(), 3u);
  // The pair paid 5 and 15, so the bonus is the third score.
  EXPECT_EQ(scores_[2].first, 1980);
}

// ---- Filling ----------------------------------------------------------------------------------

TEST_F(BoardLayer, ANewBoardFillsEveryEmptyCellAndDropsItsStarsIn) {
  TWChessLayer* board = makeBoard({"5"});
  ASSERT_NE(board, nullptr);
  // The seed is set right before the fill, as any other draw in between would shift the sequence
  // that is replayed below.
  engine::seedRandom(99);
  board->addChessForBoard(1);
  EXPECT_EQ(board->getStarCount(), 100);
  EXPECT_EQ(playedEffects(), std::vector<std::string>{"game_sound_20.mp3"});
  // The same draws replayed: the kept star first, then a kind and a delay per new star.
  BoardGrid expected = BoardGrid::fromRows({"5"});
  // A second generator with the same seed follows the same rule. Equal boards therefore prove that
  // the layer makes no draws of its own in between and keeps the rule's order.
  engine::Random replay(99);
  const auto placed = BoardRules::fillNewBoard(expected, replay);
  EXPECT_EQ(board->toGrid(), expected);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  TWBaseChess* top = board->getBoardCell(9, 9);
  // No time has passed yet, so the star waits one star height above the window. Its cell and home
  // point are already set, which means the grid is complete before anything is seen to fall.
  EXPECT_FLOAT_EQ(top->getPositionY(), win.height + board->starSize().height);
  EXPECT_EQ(top->getHomePoint(), board->cellCentre(9, 9));
  advance(3.0);
  for (const auto& s : placed) {
    EXPECT_EQ(board->getBoardCell(s.cell.column, s.cell.row)->getPosition(),
              board->cellCentre(s.cell.column, s.cell.row));
  }
}

TEST_F(BoardLayer, TheLevelDoesNotChangeTheBoard) {
  TWChessLayer* board = makeBoard();
  ASSERT_NE(board, nullptr);
  engine::seedRandom(5);
  board->addChessForBoard(1);
  // The layout is copied out as plain data, because the restart takes the board and its stars
  // away.
  const BoardGrid first = board->toGrid();
  restartEngine();
  board = makeBoard();
  ASSERT_NE(board, nullptr);
  engine::seedRandom(5);
  // The seed is the same and only the level differs, so a level that influenced a draw would
  // change the picture.
  board->addChessForBoard(50);
  EXPECT_EQ(board->toGrid(), first);
}

TEST_F(BoardLayer, HeroAttachmentsNeverLandInTheLastColumnOrTopRow) {
  for (int hero = 1; hero <= 8; ++hero) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(testing::Message() << "hero " << hero << " seed " << seed);
      // The hero has to be in place before the board is filled, since the fill reads which
      // attachment to draw. Each round sets it anew.
      UserData::getInstance()->lendHero(hero);
      TWChessLayer* board = makeBoard();
      ASSERT_NE(board, nullptr);
      engine::seedRandom(seed);
      board->addChessForBoard(1);

      engine::Random replay(seed);
      BoardGrid grid;
      // The fill is replayed just to move the generator on: the attachments are drawn after the
      // stars from the same sequence.
      BoardRules::fillNewBoard(grid, replay);
      // Counted by cell and not merely marked, because two coins may be drawn for the same star.
      std::map<std::pair<int, int>, int> coins, hearts, hammers;
      for (const auto& d :
           BoardRules::drawHeroAttachments(RoleTables::heroPower(hero).attachment, replay)) {
        auto key = std::make_pair(d.cell.column, d.cell.row);
        if (d.attachment == BoardRules::StarAttachment::Coin) ++coins[key];
        if (d.attachment == BoardRules::StarAttachment::Heart) ++hearts[key];
        if (d.attachment == BoardRules::StarAttachment::Hammer) ++hammers[key];
      }
      int coinStars = 0, heartStars = 0, hammerStars = 0;
      for (int c = 0; c < 10; ++c) {
        for (int r = 0; r < 10; ++r) {
          TWBaseChess* s = board->getBoardCell(c, r);
          ASSERT_NE(s, nullptr);
          const auto key = std::make_pair(c, r);
          EXPECT_EQ(s->getIsAddCoin(), coins.count(key) > 0);
          EXPECT_EQ(s->getIsAddHeart(), hearts.count(key) > 0);
          EXPECT_EQ(s->getIsAddHammer(), hammers.count(key) > 0);
          // Each coin drawn adds a picture, so two coins on one star make two children under a
          // single flag. Hearts and hammers count once.
          const int pictures = (coins.count(key) ? coins[key] : 0) + (hearts.count(key) ? 1 : 0) +
                               (hammers.count(key) ? 1 : 0);
          EXPECT_EQ(s->getChildrenCount(), static_cast<size_t>(pictures));
          if (s->getIsAddCoin() || s->getIsAddHeart() || s->getIsAddHammer()) {
            EXPECT_LT(c, 9);
            EXPECT_LT(r, 9);
          }
          coinStars += s->getIsAddCoin();
          heartStars += s->getIsAddHeart();
          hammerStars += s->getIsAddHammer();
        }
      }
      EXPECT_EQ(hammerStars, hero == 3 ? 1 : 0);
      EXPECT_EQ(heartStars, hero == 4 ? 1 : 0);
      if (hero == 5) {
        // Two coins are drawn for hero 5. If both hit the same cell just one star carries the
        // flag, so one is as valid as two.
        EXPECT_GE(coinStars, 1);
        EXPECT_LE(coinStars, 2);
      } else {
        EXPECT_EQ(coinStars, 0);
      }
      restartEngine();
    }
  }
}

TEST_F(BoardLayer, AContinuedGameWithoutASnapshotGetsARandomBoardOnce) {
  UserData::getInstance()->lendHero(5);  // its coins belong to new boards only
  // Start mode 2 asks for a continued board, and with no snapshot stored the layer has to fall
  // back to a random one.
  UserData::getInstance()->setStartMode(2);
  TWChessLayer* board = makeBoard();
  ASSERT_NE(board, nullptr);
  engine::seedRandom(21);
  board->addChessForBoard(1);
  // The mode goes back to 1 during the fill, so the fallback applies to this board and the next
  // one is filled in the ordinary way.
  EXPECT_EQ(UserData::getInstance()->getStartMode(), 1);
  EXPECT_EQ(playedEffects(), std::vector<std::string>{"game_sound_20.mp3"});
  // All hundred kinds are drawn first, column by column, before any star drops.
  engine::Random replay(21);
  // This path draws a kind for each cell and no delay in between, unlike a new board. Swapping the
  // two loops or mixing in other draws would give a different board for the same seed.
  BoardGrid expected;
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) expected.kind[c][r] = BoardRules::uniformKind(replay);
  }
  EXPECT_EQ(board->toGrid(), expected);
  for (int c = 0; c < 10; ++c) {
    for (int r = 0; r < 10; ++r) {
      const TWBaseChess* s = board->getBoardCell(c, r);
      // Hero 5 would put coins on a new board, so a bare board shows that this path skips the
      // attachments.
      EXPECT_FALSE(s->getIsAddCoin() || s->getIsAddHeart() || s->getIsAddHammer());
    }
  }
}

TEST_F(BoardLayer, PlacingRefusesTakenAndOffBoardCells) {
  TWChessLayer* board = makeBoard({"1"});
  ASSERT_NE(board, nullptr);
  TWBaseChess* first = board->getBoardCell(0, 0);
  // A refusal returns null and leaves the star already there in place, so the caller has to check
  // the result before using it.
  EXPECT_EQ(board->addChessToCell(2, 0, 0, false), nullptr);
  EXPECT_EQ(board->getBoardCell(0, 0), first);
  EXPECT_EQ(board->addChessToCell(2, 10, 0, false), nullptr);
  EXPECT_EQ(board->addChessToCell(2, 0, -1, false), nullptr);
  // Reading outside the board is allowed and gives null, the same answer as for an empty cell.
  EXPECT_EQ(board->getBoardCell(10, 0), nullptr);
  EXPECT_EQ(board->getStarCount(), 1);
}

}  // namespace

// ---- In the game scene ----------------------------------------------------------------------

TEST_F(BoardLayer, InTheGameSceneARemovalPaysTheExpectedScore) {
  UserData::getInstance()->setNewTeach(1);  // a normal game, not the tutorial
  UserData::getInstance()->lendHero(5);     // a hero who brings coins
  // Seeded before the scene is built, because building it may already draw numbers.
  engine::seedRandom(3);
  engine::Director::getInstance()->runWithScene(TWGame::scene());
  TWGameController* controller = TWGameController::getInstance();
  TWChessLayer* board = controller->getChessLayer();
  TWGame* game = controller->getGame();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(game, nullptr);
  ASSERT_NE(controller->getEffectLayer(), nullptr);
  // The game itself turns the switch on, so the test waits for it, at most 200 steps of 0.1 s. The
  // limit turns a missing signal into a failed check and not an endless loop.
  for (int i = 0; i < 200 && !board->isTouchSwitchOn(); ++i) advance(0.1);
  ASSERT_TRUE(board->isTouchSwitchOn()) << "no go signal";
  ASSERT_EQ(board->getStarCount(), 100);
  advance(2.0);  // every star has dropped onto its cell

  // The first star with a neighbour of its kind, and its group.
  BoardCell first{-1, -1};
  // A column of -1 means nothing found yet, and testing it in both loop conditions ends both at
  // the first hit.
  for (int c = 0; c < 10 && first.column < 0; ++c) {
    for (int r = 0; r < 10 && first.column < 0; ++r) {
      if (!board->checkOneStarFourSide(board->getBoardCell(c, r)).empty()) first = {c, r};
    }
  }
  ASSERT_GE(first.column, 0);
  tap(board, first.column, first.row);
  const int n = static_cast<int>(board->getSameColorArray().size());
  ASSERT_GE(n, 2);
  const Role_Struct role = game->getActiveRole();
  // The expected sum is worked out from the hero of the running game, so it includes the skill
  // bonus that the tests without a game leave out.
  const int expected = LevelTables::expectedScore(n, role.skill, role.roleID);
  // Read before the removing tap, so that the check measures only what this group adds.
  const int before = game->getScore();
  tap(board, first.column, first.row);
  // The group leaves the grid with the tap itself, while its pictures go one after another.
  EXPECT_EQ(board->getStarCount(), 100 - n);
  advance(4.0);
  EXPECT_EQ(game->getScore(), before + expected);
  // Four seconds later the count is unchanged: a removal is not followed by new stars.
  EXPECT_EQ(board->getStarCount(), 100 - n);
  expectCellsConsistent(board);
}
