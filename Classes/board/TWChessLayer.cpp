#include "board/TWChessLayer.h"

// The board's own business by job: this file holds creation, touch and
// selection, pause and the accessors; TWChessLayerSettling.cpp the removal,
// settling and end of board; TWChessLayerFilling.cpp the fills;
// TWChessLayerProps.cpp the props. The rest of the scene is reached through
// BoardSceneLink.

#include <algorithm>
#include <climits>
#include <cmath>

#include "board/BoardRules.h"
#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "frame/GameHelpers.h"
#include "frame/PackSheets.h"
#include "frame/UserData.h"

using engine::Vec2;

namespace {

// The board layer initialised last that has not gone since.
TWChessLayer* liveBoard = nullptr;

// A star of kind 0 is still a star: in the grid it takes a value no other kind
// can have, so it neither reads as an empty cell nor groups with anything else.
constexpr int kKindZeroInGrid = INT_MIN;

constexpr int kChessBatchCapacity = 29;

}  // namespace

// ---- Creation ------------------------------------------------------------------

TWChessLayer* TWChessLayer::create() {
  TWChessLayer* layer = new TWChessLayer();
  return engine::autoreleasedIf(layer, layer->init());
}

bool TWChessLayer::init() {
  if (!engine::Layer::init()) return false;
  if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
          PackSheets::kGameChess.plist)) {
    engine::log("TWChessLayer: the star sheet game_chess.plist cannot be loaded");
    return false;
  }
  liveBoard = this;

  chessBatch = engine::SpriteBatchNode::create(PackSheets::kGameChess.texture, kChessBatchCapacity);
  if (!chessBatch) return false;
  chessBoard = engine::Sprite::createWithSpriteFrameName("game_chessboard.png");
  if (!chessBoard) return false;
  const engine::Size board = chessBoard->getContentSize();
  chessBoard->setPosition(winSize().width / 2, board.height / 2 + 100);
  chessBatch->addChild(chessBoard);
  // Stars falling in from above the screen show only once they are over the
  // board, never over the battle line and the HUD above it.
  engine::DrawNode* frame = engine::DrawNode::create();
  engine::ClippingNode* clip = frame ? engine::ClippingNode::create(frame) : nullptr;
  if (clip) {
    const engine::Rect box = chessBoard->boundingBox();
    const engine::Vec2 corners[4] = {box.origin, engine::Vec2(box.maxX(), box.minY()),
                                     engine::Vec2(box.maxX(), box.maxY()),
                                     engine::Vec2(box.minX(), box.maxY())};
    frame->drawPolygon(corners, 4, engine::Color4F(1, 1, 1, 1), 0, engine::Color4F(0, 0, 0, 0));
    addChild(clip);
    clip->addChild(chessBatch);
    boardClip = clip;
  } else {
    engine::log("TWChessLayer: no clipping for the board; falling stars show above it");
    addChild(chessBatch);
  }

  sameColorArray.clear();
  for (auto& column : boardCells) {
    for (TWBaseChess*& cell : column) cell = nullptr;
  }
  changeColorStar = nullptr;

  // The board shares its touches with the HUD and the props; the switch stays
  // off until the level's go signal.
  setTouchPriority(0);
  setSwallowsTouches(false);
  return true;
}

TWChessLayer::~TWChessLayer() {
  if (liveBoard == this) liveBoard = nullptr;
}

TWChessLayer* TWChessLayer::live() { return liveBoard; }

// ---- Touch -----------------------------------------------------------------------

void TWChessLayer::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

bool TWChessLayer::touchBegan(engine::Touch* touch) {
  TWChessLayer* board = live();
  (board ? board : this)->checkChessClick(touch->getLocation());
  return true;
}

TWBaseChess* TWChessLayer::starAt(Vec2 point) const {
  // The stars are children of the board picture and their boxes are in its space, so the screen
  // point has to be converted before the comparison.
  const Vec2 local = chessBoard->convertToNodeSpace(point);
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      TWBaseChess* star = boardCells[c][r];
      if (star && pointInRect(local, star->boundingBox())) return star;
    }
  }
  return nullptr;
}

void TWChessLayer::checkChessClick(Vec2 point) {
  TWBaseChess* star = starAt(point);
  // An armed bomb takes the touch before anything else. A miss leaves it armed, but the guide is
  // told either way, and the return skips the expected score at the end.
  if (link().bombArmed()) {
    if (star) {
      link().disarmBomb();
      bombUse_CallBack(star);
    }
    link().teachGuide();
    return;
  }
  // This mode is not ended here: closing the chooser or picking a colour comes later, so a miss
  // simply waits for the next touch.
  if (link().magicStarArmed()) {
    if (star) luckyStarUse_CallBack(star);
    return;
  }

  if (star) {
    const size_t n = sameColorArray.size();
    bool inSelection = false;
    for (const auto& s : sameColorArray) inSelection = inSelection || s.get() == star;
    // A lone star is kept as a selection of one but is neither shown selected nor removable, so
    // touching it again only selects it anew. With four stars selected, a touch on one of them
    // praises 4 and removes the group.
    if (n > 1 && inSelection) {
      link().showPraise(static_cast<int>(n));
      removeChessFromBoard_CallBack();
    } else {
      // A selection of one was never drawn selected, so there is nothing to undo for it.
      if (n > 1) {
        for (const auto& s : sameColorArray) s->setUnSelect();
      }
      checkChessSameColor(star);
      if (sameColorArray.size() > 1) playSound("game_sound_2.mp3");
    }
  }
  // Also reached by a touch that hits no star: the selection stays, and its expected score is
  // given again.
  tipScore();
}

// ---- Selection -------------------------------------------------------------------

void TWChessLayer::checkChessSameColor(TWBaseChess* star) {
  sameColorArray.clear();
  if (!star) return;
  // The search starts at the cell the star itself reports, and the group is read back by cell. The
  // star's column and row must therefore match its place in boardCells, or another group would be
  // selected.
  for (const BoardCell& cell : BoardRules::floodGroup(toGrid(), cellOf(star))) {
    sameColorArray.emplace_back(boardCells[cell.column][cell.row]);
  }
  if (sameColorArray.size() > 1) {
    for (const auto& s : sameColorArray) s->setSelect();
  }
}

std::vector<TWBaseChess*> TWChessLayer::checkOneStarFourSide(TWBaseChess* star) const {
  std::vector<TWBaseChess*> sides;
  if (!star) return sides;
  for (const BoardCell& cell : BoardRules::sameKindNeighbours(toGrid(), cellOf(star))) {
    sides.push_back(boardCells[cell.column][cell.row]);
  }
  return sides;
}

void TWChessLayer::cleanSameColorArray() {
  for (const auto& s : sameColorArray) s->setUnSelect();
  sameColorArray.clear();
  tipScore();  // nothing is selected: no expected score
}

// ---- Pause ---------------------------------------------------------------------------------

void TWChessLayer::pause() {
  // Every star still hanging on the board, those of a removal under way included.
  for (engine::Node* star : chessBoard->getChildren()) star->pauseSchedulerAndActions();
}

void TWChessLayer::resume() {
  // The same list as in pause, so that a star paused there cannot stay frozen because its cell has
  // been emptied meanwhile.
  for (engine::Node* star : chessBoard->getChildren()) star->resumeSchedulerAndActions();
}

// ---- Accessors -------------------------------------------------------------------------------

TWBaseChess* TWChessLayer::getBoardCell(int column, int row) const {
  return BoardGrid::inside(column, row) ? boardCells[column][row] : nullptr;
}

// The returned pointers are plain and retain nothing: a caller that keeps them past a change of
// the selection must retain the stars itself.
std::vector<TWBaseChess*> TWChessLayer::getSameColorArray() const {
  std::vector<TWBaseChess*> selection;
  for (const auto& s : sameColorArray) selection.push_back(s.get());
  return selection;
}

engine::Size TWChessLayer::starSize() const {
  // Every colour has the picture size of colour 1.
  engine::SpriteFrame* frame =
      engine::SpriteFrameCache::getInstance()->spriteFrameByName(TWBaseChess::normalFrameName(1));
  // Without the frame the result is a default Size, and cellCentre then works from that instead of
  // failing.
  return frame ? frame->getOriginalSize() : engine::Size();
}

Vec2 TWChessLayer::cellCentre(int column, int row) const {
  const engine::Size size = starSize();
  return Vec2(BoardRules::cellCentreX(column, size.width),
              BoardRules::cellCentreY(row, size.height));
}

Vec2 TWChessLayer::cellCentreInWorld(int column, int row) const {
  return chessBoard->convertToWorldSpace(cellCentre(column, row));
}

BoardGrid TWChessLayer::toGrid() const {
  BoardGrid grid;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      const TWBaseChess* star = boardCells[c][r];
      // A skipped cell keeps the grid's own value for empty.
      if (!star) continue;
      const int kind = static_cast<int>(star->getChessType());
      grid.kind[c][r] = kind == 0 ? kKindZeroInGrid : kind;
    }
  }
  return grid;
}

// Counted on the grid, which is one reason a star of kind 0 needs a value of its own there: it
// would otherwise be missed.
int TWChessLayer::getStarCount() const { return toGrid().starCount(); }

std::vector<Table_Star> TWChessLayer::getSaveStarRecords() const {
  std::vector<Table_Star> records;
  // Columns outside and rows inside give the order the snapshot file is written in, column by
  // column from the bottom up.
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      const TWBaseChess* star = boardCells[c][r];
      if (!star) continue;
      // The cell's centre rather than the star's own home point: gravity and
      // closing move a star to another cell without giving it a new one.
      const Vec2 home = cellCentre(c, r);
      Table_Star record;
      record.starType = static_cast<int32_t>(star->getChessType());
      record.posX = home.x;
      record.posY = home.y;
      record.rowIndex = r;
      record.colIndex = c;
      record.isAddCoin = star->getIsAddCoin() ? 1 : 0;
      record.isAddHeart = star->getIsAddHeart() ? 1 : 0;
      record.isAddHammer = star->getIsAddHammer() ? 1 : 0;
      records.push_back(record);
    }
  }
  return records;
}

namespace {

// The board picture of a layer when there is no live board.
constexpr float kFallbackBoardSide = 620.0f;
constexpr float kFallbackBoardBottom = 100.0f;

// The controller's live board picture, null when none is up.
const engine::Sprite* livePicture(TWChessLayer** layer) {
  TWChessLayer* board = TWChessLayer::live();
  const engine::Sprite* picture = board ? board->getChessBoard() : nullptr;
  if (!picture || !picture->getParent()) return nullptr;
  if (layer) *layer = board;
  return picture;
}

}  // namespace

engine::Rect TWChessLayer::restingBoardFrame() {
  TWChessLayer* live = nullptr;
  const engine::Sprite* picture = livePicture(&live);
  if (!picture) {
    const engine::Size win = winSize();
    return engine::Rect(0.5f * win.width, kFallbackBoardBottom + 0.5f * kFallbackBoardSide,
                        kFallbackBoardSide, kFallbackBoardSide);
  }
  const Vec2 world = picture->getParent()->convertToWorldSpace(picture->getPosition());
  const engine::Size s = picture->getContentSize();
  return engine::Rect(
      live->convertToNodeSpace(world),
      engine::Size(s.width * picture->getScaleX(), s.height * picture->getScaleY()));
}

engine::Rect TWChessLayer::liveBoardBox() {
  const engine::Sprite* picture = livePicture(nullptr);
  if (!picture) {
    const engine::Size win = winSize();
    return engine::Rect(0.5f * win.width - 0.5f * kFallbackBoardSide, kFallbackBoardBottom,
                        kFallbackBoardSide, kFallbackBoardSide);
  }
  const engine::Rect box = picture->boundingBox();
  const Vec2 a = picture->getParent()->convertToWorldSpace(box.origin);
  const Vec2 b = picture->getParent()->convertToWorldSpace(Vec2(box.maxX(), box.maxY()));
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                      std::abs(b.y - a.y));
}

// ---- The rest of the scene -----------------------------------------------------------------

BoardSceneLink& TWChessLayer::link() const { return sceneLink ? *sceneLink : gameSceneBoardLink(); }

// Called for an empty or single selection too; the link gets the stars as they are, and no minimum
// size is applied here.
void TWChessLayer::tipScore() { link().tipScore(getSameColorArray()); }

void TWChessLayer::flyScore(int value, Vec2 from) {
  // Calling an empty std::function throws, hence the test; the watcher is told before the scene
  // is.
  if (scoreWatcher) scoreWatcher(value, from);
  link().flyScore(value, from);
}

void TWChessLayer::showRewardLabel(int value) {
  if (rewardWatcher) rewardWatcher(value);
  link().showRewardLabel(value);
}

void TWChessLayer::setRewardLabelValue(int value) {
  if (rewardWatcher) rewardWatcher(value);
  link().setRewardLabelValue(value);
}

// Read from the user data on every call and not kept in the layer, so a mode changed elsewhere is
// seen at once.
int TWChessLayer::startMode() const { return UserData::getInstance()->getStartMode(); }

void TWChessLayer::setStartMode(int mode) { UserData::getInstance()->setStartMode(mode); }

BoardCell TWChessLayer::cellOf(const TWBaseChess* star) {
  // Column before row, as in boardCells: swapped, a star at column 2, row 7 would be looked up at
  // column 7, row 2.
  return {star->getColIndex(), star->getRowIndex()};
}
