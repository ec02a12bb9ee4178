// TWChessLayer: the star board of the game scene. Holds the 10 x 10 stars,
// turns touch-downs into selections, removes a selected group (which is also
// the hero's attack), lets the stars above fall, closes empty columns to the
// left and ends the board with its bonus when no group of two is left.
// The rules themselves are BoardRules over a BoardGrid read off the stars;
// this layer animates them and asks the rest of the game scene for effects,
// scores and attacks through a BoardSceneLink (the game scene's own,
// gameSceneBoardLink(), unless a test sets another). Any part of the scene may
// be missing (tests, tools): its part is then skipped.
//
// The sources by job: TWChessLayer.cpp (creation, touch, selection,
// accessors), TWChessLayerSettling.cpp (removal, settling, end of board),
// TWChessLayerFilling.cpp (fills), TWChessLayerProps.cpp (props).
//
// Cells are [column][row], column 0 at the left, row 0 at the bottom. The
// layer's touch switch (Layer::setTouchEnabled) is the board's only lock: off
// at creation, on at each level's go signal, off from the start of a removal
// until the columns have closed, off for good once the board is over.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "board/BoardGrid.h"
#include "board/BoardSceneLink.h"
#include "board/SaveStarInfo.h"
#include "board/TWBaseChess.h"
#include "engine/Layer.h"
#include "engine/Ref.h"

namespace engine {
class ClippingNode;
class Sprite;
class SpriteBatchNode;
class Touch;
}  // namespace engine

class TWChessLayer : public engine::Layer {
 public:
  static constexpr int kColumns = BoardGrid::kColumns;
  static constexpr int kRows = BoardGrid::kRows;

  // Loads "game_chess.plist", registers as the controller's board, builds the
  // batch and the board picture. Null when the sheet cannot be loaded.
  static TWChessLayer* create();
  bool init() override;
  ~TWChessLayer() override;

  // ---- Touch ----------------------------------------------------------------
  // Priority 0, not swallowing: the HUD and the props see the same touch.
  void registerWithTouchDispatcher() override;
  // Claims every touch-down and hands it to the controller's live board.
  bool touchBegan(engine::Touch* touch) override;

  // A touch-down at point (screen coordinates): bomb, lucky star, or select /
  // remove a group, then the expected score.
  void checkChessClick(engine::Vec2 point);
  // The star whose box holds point (screen coordinates) strictly inside, the
  // first in column order from the bottom up; null over a gap or off the board.
  TWBaseChess* starAt(engine::Vec2 point) const;

  // ---- Selection ------------------------------------------------------------
  // The group of star's kind that contains star becomes the selection (star
  // first, then in the order found); two or more are shown selected.
  void checkChessSameColor(TWBaseChess* star);
  // The same-kind stars above, below, left and right of star, in that order.
  std::vector<TWBaseChess*> checkOneStarFourSide(TWBaseChess* star) const;
  // Unselects and empties the selection (the expected score goes with it).
  void cleanSameColorArray();

  // ---- Removal and settling, called in this chain ---------------------------
  void removeChessFromBoard_CallBack();
  // Burst, removal and sound k of one star of the group.
  void removeChess_CallBack(engine::Node* sender, int k);
  void fallChess();
  void checkChessCombine();
  // The first column 0..8 with an empty bottom cell and a non-empty one to its
  // right, or -1.
  int combineChessToLeft() const;
  void chessMoveToLeft();
  void checkChessDead();

  // ---- End of board -----------------------------------------------------------
  void removeChessOver_CallBack(engine::Node* sender, int value);
  void playDeadBoomEffect_CallBack(engine::Node* sender);
  void updateOverScore_CallBack(engine::Node* sender, int value);

  // "combo_sound1.mp3" .. "combo_sound12.mp3" for k = 2..13, silence otherwise;
  // comboSoundIndex counts every call.
  void playSelectChessSound(int k);

  // Pause or resume every star's actions and scheduled calls; the touch switch
  // is left alone.
  void pause();
  void resume();

  // ---- Filling ----------------------------------------------------------------
  // A new random board (start mode 1) or the saved one (start mode 2); the
  // level does not change the board. Ends with "game_sound_20.mp3".
  void addChessForBoard(int level);
  // The tutorial's fixed board: the kinds of the packaged database's rows
  // (DBController) for the empty cells, column by column from the bottom up.
  // A row whose kind is outside 1..5 gets a random kind, and with fewer rows
  // than empty cells the rest are filled at random, both logged, so the board
  // is always full. No attachments, no sound.
  void addTeachChessForBoard();
  // Places one star of kind in cell (column, row) and stores it there. With
  // drop it falls in from above the screen after a random pause, else it sits
  // on its cell at once. Null (logged) when the cell is off the board, taken,
  // or the star cannot be made.
  TWBaseChess* addChessToCell(int kind, int column, int row, bool drop);
  // Tests and tools: every non-zero kind[c][r] becomes a star sitting on its
  // cell; cells already taken are left as they are.
  void fillForTest(const int kinds[kColumns][kRows]);

  // ---- Props (bomb, brush, magic star) -----------------------------------------
  // Every use tells the link (the day's prop mission). In the tutorial game (in-memory
  // tutorial flag 0) the stored stocks are never charged.
  //
  // The bomb, armed by the HUD: the touched star and its neighbours of the
  // 3 x 3 block become the selection, the board locks, and a bomb item sits on
  // the star for 1 s.
  void bombUse_CallBack(TWBaseChess* star);
  // The explosion: charges TWProp2Num and the HUD's bombCount (the tutorial's
  // bomb instead ends the tutorial game: the in-memory flag becomes 1), takes
  // the dimming layer away and removes the block like a selected group of its
  // size, whatever its colours.
  void bombUseAnimate_CallBack(engine::Node* sender);
  // The brush, already charged by the HUD: the brush show (TWUseBrushLayer,
  // on the effects layer) and the end test 2.7 s later.
  void brushUse_CallBack(engine::Node* sender);
  // Half a second into the show: every star of every column up to its first
  // hole takes a new kind (BoardRules::brushKind; in the tutorial columns 0..6
  // become colour 1) and flies off the screen and back to its cell. Any
  // selection is dropped first, since its stars change colour.
  void brushUseAnimate_CallBack(engine::Node* sender);
  // The magic star, armed by the HUD: star is the one to repaint. Opens the
  // colour chooser (TWUseLuckyStarLayer) on the HUD with a pointing finger;
  // the star pulses until a colour is chosen or the chooser is closed.
  void luckyStarUse_CallBack(TWBaseChess* star);
  // A colour button (its tag is the colour): charges TWProp1Num (not in the
  // tutorial) and the HUD's magicStarCount (always), ends lucky-star mode,
  // closes the chooser, and 0.2 s later repaints the star.
  void ClickStarButton_CallBack(engine::Node* button);
  // The star takes the colour (1..5; attachments stay), the board unlocks, and
  // the end test runs, so that a repaint leaving no group ends the board
  // instead of leaving it stuck.
  void ClickStarButtonAnimate_CallBack(engine::Node* star, int colour);

  // ---- Snapshot ----------------------------------------------------------------
  // Every star as a snapshot record, column by column from the bottom up:
  // starID 0, kind, the centre of its cell as home point, cell and the three
  // attachment flags.
  std::vector<Table_Star> getSaveStarRecords() const;

  // The board picture's box in world space, of the live board;
  // without one, the fallback board below.
  // The prop layers cut their holes and catch their touches by it.
  static engine::Rect liveBoardBox();
  // The live board: the board layer initialised last that has not gone since
  // (null when none). The game scene's controller hands it out as its board.
  static TWChessLayer* live();
  // The board picture's centre (origin) and size in the live board layer's
  // own space, where it rests once the layer has slid in; without a live
  // board, the fallback: a 620 x 620 board centred across the screen, resting
  // 100 points above the bottom, as a board layer places its picture. The
  // HUD and the battle place themselves by it.
  static engine::Rect restingBoardFrame();

  // ---- Accessors ---------------------------------------------------------------
  // The star in cell (column, row); null for an empty cell or one off the board.
  TWBaseChess* getBoardCell(int column, int row) const;
  // The selection, in order.
  std::vector<TWBaseChess*> getSameColorArray() const;
  bool isTouchSwitchOn() const { return isTouchEnabled(); }
  engine::Sprite* getChessBoard() const { return chessBoard; }
  engine::SpriteBatchNode* getChessBatch() const { return chessBatch; }
  // What the stars are drawn through: only the board picture's box shows.
  engine::ClippingNode* getBoardClip() const { return boardClip; }
  // The centre of a cell in the board picture's space, and in world space.
  engine::Vec2 cellCentre(int column, int row) const;
  engine::Vec2 cellCentreInWorld(int column, int row) const;
  // The size of a star picture (the cell pitch is one point more).
  engine::Size starSize() const;
  // The kinds on the board as plain data (0 for an empty cell; a star of kind
  // 0 is kept apart from empty cells as a kind of its own).
  BoardGrid toGrid() const;
  int getStarCount() const;
  int getRemoveChessCount() const { return removeChessCount; }
  // The end test has found no group; cleared by the next fill.
  bool isBoardOver() const { return boardOver; }
  int getComboSoundIndex() const { return comboSoundIndex; }
  TWBaseChess* getChangeColorStar() const { return changeColorStar; }
  void setChangeColorStar(TWBaseChess* star) { changeColorStar = star; }

  // Watchers for tools and tests, told whatever the effects layer is asked to
  // show, whether or not there is one: every flying score with its value and
  // starting point (world space), and every value the reward label is given.
  void setScoreWatcher(std::function<void(int value, engine::Vec2 from)> watcher) {
    scoreWatcher = std::move(watcher);
  }
  void setRewardWatcher(std::function<void(int value)> watcher) {
    rewardWatcher = std::move(watcher);
  }

  // Where the board reaches the rest of the scene; null restores the game
  // scene's own link. Not owned: it must outlive the board's use of it.
  void setSceneLink(BoardSceneLink* sceneLink) { this->sceneLink = sceneLink; }
  // The link in use: the one set, else the game scene's own. The board's
  // prop layers reach the scene through it too.
  BoardSceneLink& link() const;

 protected:
  TWChessLayer() = default;

 private:
  // dropDelay < 0: the star sits on its cell at once.
  TWBaseChess* placeStar(int kind, int column, int row, float dropDelay);
  void burstStar(TWBaseChess* star);
  static BoardCell cellOf(const TWBaseChess* star);

  // The link's calls that the board's watchers also hear, or that need the
  // board's own state.
  void tipScore();
  void paySkillBonus();
  void flyScore(int value, engine::Vec2 from);
  void showRewardLabel(int value);
  void setRewardLabelValue(int value);
  // The end test that follows a prop, unless the board has ended meanwhile
  // (a removal under way when the prop was used can end it first).
  void runPropEndTest();
  // The HUD when there is one, else this layer: where the prop pop-ups go.
  engine::Node* propHost();
  int startMode() const;
  void setStartMode(int mode);

  int32_t removeChessCount = 0;
  engine::SpriteBatchNode* chessBatch = nullptr;  // child of boardClip (of the layer without it)
  engine::ClippingNode* boardClip = nullptr;      // child of the layer
  engine::Sprite* chessBoard = nullptr;           // child of chessBatch; every star hangs here
  std::vector<engine::RefPtr<TWBaseChess>> sameColorArray;  // retained, in discovery order
  TWBaseChess* boardCells[kColumns][kRows] = {};
  TWBaseChess* changeColorStar = nullptr;  // not retained
  int32_t comboSoundIndex = 0;

  // Set when the end test has found no group, cleared by the next fill.
  bool boardOver = false;
  // The end-of-board bonus between the end test and its launch as a flying
  // score, as the link's flight (0: none).
  int pendingBonusFlight = 0;
  void dropPendingBonus();

  std::function<void(int, engine::Vec2)> scoreWatcher;
  std::function<void(int)> rewardWatcher;
  BoardSceneLink* sceneLink = nullptr;  // not owned; null: gameSceneBoardLink()
};
