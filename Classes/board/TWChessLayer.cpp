#include "board/TWChessLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "battle/RoleTables.h"
#include "battle/TWBaseItem.h"
#include "battle/TWBaseRole.h"
#include "battle/TWEffectLayer.h"
#include "battle/TWRoleTimeLayer.h"
#include "board/BoardRules.h"
#include "board/DBController.h"
#include "board/SaveStarInfo.h"
#include "board/TWUseBrushLayer.h"
#include "board/TWUseLuckyStarLayer.h"
#include "engine/Blink.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseBackIn.h"
#include "engine/EaseBounceInOut.h"
#include "engine/EaseExponentialIn.h"
#include "engine/FadeOut.h"
#include "engine/JumpTo.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Random.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "frame/NRVMenu.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "frame/numLabel.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"
#include "session/TWGameUI.h"

using engine::Vec2;

namespace {

// A star of kind 0 is still a star: in the grid it takes a value no other kind
// can have, so it neither reads as an empty cell nor groups with anything else.
constexpr int kKindZeroInGrid = INT_MIN;

constexpr int kChessBatchCapacity = 29;

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }
Vec2 screenCentre() { return Vec2(winSize().width / 2, winSize().height / 2); }

// Through the player's sound switch.
void playEffect(const char* name) { UserData::getInstance()->playSound(name); }

// Where a node stands in world space (the effects layer's space).
Vec2 worldPosition(const engine::Node* node) {
  const engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

BoardCell cellOf(const TWBaseChess* star) { return {star->getColIndex(), star->getRowIndex()}; }

// The burst picture of a star: its colour's, or colour 1's for a kind the
// board does not know (that is the colour it shows).
std::string burstFrameName(const TWBaseChess* star) {
  int colour = static_cast<int>(star->getChessType());
  if (colour < 1 || colour > BoardRules::kKindCount) colour = 1;
  char name[32];
  std::snprintf(name, sizeof name, "effect_star%d.png", colour);
  return name;
}

bool strictlyInside(const engine::Rect& box, Vec2 p) {
  return p.x > box.minX() && p.x < box.maxX() && p.y > box.minY() && p.y < box.maxY();
}

// The tutorial game lends its props: the stored stocks are not charged.
bool tutorialGame() { return UserData::getInstance()->getNewTeach() == 0; }

// Daily mission 4: use a prop.
void storePropUse() { saveUserData("TWMissionAch_4", 1, true); }

// One prop taken from the stored stock, never below zero.
int chargeStock(const char* key) {
  const int stored = std::max(0, readUserData(key, true) - 1);
  saveUserData(key, stored, true);
  return stored;
}

}  // namespace

// ---- Creation ------------------------------------------------------------------

TWChessLayer* TWChessLayer::create() {
  TWChessLayer* layer = new TWChessLayer();
  return engine::autoreleasedIf(layer, layer->init());
}

bool TWChessLayer::init() {
  if (!engine::Layer::init()) return false;
  if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("game_chess.plist")) {
    engine::log("TWChessLayer: the star sheet game_chess.plist cannot be loaded");
    return false;
  }
  TWGameController::getInstance()->setChessLayer(this);

  chessBatch = engine::SpriteBatchNode::create("game_chess.pvr.ccz", kChessBatchCapacity);
  if (!chessBatch) return false;
  addChild(chessBatch);
  chessBoard = engine::Sprite::createWithSpriteFrameName("game_chessboard.png");
  if (!chessBoard) return false;
  const engine::Size board = chessBoard->getContentSize();
  chessBoard->setPosition(winSize().width / 2, board.height / 2 + 100);
  chessBatch->addChild(chessBoard);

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

TWChessLayer::~TWChessLayer() { TWGameController::layerGone(this); }

// ---- Touch -----------------------------------------------------------------------

void TWChessLayer::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

bool TWChessLayer::touchBegan(engine::Touch* touch) {
  TWChessLayer* live = TWGameController::getInstance()->getChessLayer();
  (live ? live : this)->checkChessClick(touch->getLocation());
  return true;
}

void TWChessLayer::checkChessClick(Vec2 point) {
  const Vec2 local = chessBoard->convertToNodeSpace(point);
  auto hits = [&](TWBaseChess* star) { return star && strictlyInside(star->boundingBox(), local); };

  if (hudBombMode()) {
    for (int c = 0; c < kColumns; ++c) {
      for (int r = 0; r < kRows; ++r) {
        TWBaseChess* star = boardCells[c][r];
        if (!hits(star)) continue;
        setHudBombMode(false);
        bombUse_CallBack(star);
      }
    }
    teachGuide();
    return;
  }
  if (hudLuckyStarMode()) {
    for (int c = 0; c < kColumns; ++c) {
      for (int r = 0; r < kRows; ++r) {
        TWBaseChess* star = boardCells[c][r];
        if (hits(star)) luckyStarUse_CallBack(star);
      }
    }
    return;
  }

  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      TWBaseChess* star = boardCells[c][r];
      if (!hits(star)) continue;
      const size_t n = sameColorArray.size();
      bool inSelection = false;
      for (const auto& s : sameColorArray) inSelection = inSelection || s.get() == star;
      if (n > 1 && inSelection) {
        showPraise(static_cast<int>(n));
        removeChessFromBoard_CallBack();
        continue;
      }
      if (n > 1) {
        for (const auto& s : sameColorArray) s->setUnSelect();
      }
      checkChessSameColor(star);
      if (sameColorArray.size() > 1) playEffect("game_sound_2.mp3");
    }
  }
  tipScore();
}

// ---- Selection -------------------------------------------------------------------

void TWChessLayer::checkChessSameColor(TWBaseChess* star) {
  sameColorArray.clear();
  if (!star) return;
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

// ---- Removal and settling ------------------------------------------------------------

void TWChessLayer::removeChessFromBoard_CallBack() {
  const int n = static_cast<int>(sameColorArray.size());
  setTouchEnabled(false);
  removeChessCount = n;

  launchAttack(n);
  teachGuide();
  paySkillBonus();

  const bool scoreBonus = scorePropActive();
  for (int i = 0; i < n; ++i) {
    TWBaseChess* star = sameColorArray[i].get();
    const Vec2 at = chessBoard->convertToWorldSpace(star->getPosition());
    releaseItems(star, at);
    countColourMission(star);
    flyScore(BoardRules::starScore(i, scoreBonus), at);
    const BoardCell cell = cellOf(star);
    if (BoardGrid::inside(cell) && boardCells[cell.column][cell.row] == star) {
      boardCells[cell.column][cell.row] = nullptr;
    }
    const int k = i + 2;
    star->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.06f * static_cast<float>(i)),
                                 engine::CallFuncN::create([this, k](engine::Node* node) {
                                   removeChess_CallBack(node, k);
                                 })));
  }
  // The stars are going away; they keep their highlight to the end.
  sameColorArray.clear();
  tipScore();
  // Nothing to wait for: settle at once, which also switches touches back on.
  if (n == 0) fallChess();
}

void TWChessLayer::removeChess_CallBack(engine::Node* sender, int k) {
  auto* star = dynamic_cast<TWBaseChess*>(sender);
  if (star) {
    burstStar(star);
    star->removeFromParent();
  }
  playSelectChessSound(k);
  --removeChessCount;
  if (removeChessCount <= 0) fallChess();
}

void TWChessLayer::playSelectChessSound(int k) {
  const int number = BoardRules::comboSoundNumber(k);
  if (number > 0) {
    char name[32];
    std::snprintf(name, sizeof name, "combo_sound%d.mp3", number);
    playEffect(name);
  }
  ++comboSoundIndex;
}

void TWChessLayer::fallChess() {
  BoardGrid grid = toGrid();
  const std::vector<BoardRules::CellMove> moves = BoardRules::applyGravity(grid);
  BoardRules::applyMoves(boardCells, moves, static_cast<TWBaseChess*>(nullptr));
  for (const BoardRules::CellMove& move : moves) {
    TWBaseChess* star = boardCells[move.to.column][move.to.row];
    star->setRowIndex(move.to.row);
    star->setColIndex(move.to.column);
    star->stopAllActions();
    const Vec2 target(star->getPositionX(), cellCentre(move.to.column, move.to.row).y);
    star->runAction(
        engine::EaseBounceInOut::create(engine::JumpTo::create(0.2f, target, 45.0f, 1)));
  }
  checkChessCombine();
}

int TWChessLayer::combineChessToLeft() const { return BoardRules::firstColumnToClose(toGrid()); }

void TWChessLayer::checkChessCombine() {
  BoardGrid grid = toGrid();
  const std::vector<BoardRules::CellMove> moves = BoardRules::closeEmptyColumns(grid);
  BoardRules::applyMoves(boardCells, moves, static_cast<TWBaseChess*>(nullptr));
  for (const BoardRules::CellMove& move : moves) {
    boardCells[move.to.column][move.to.row]->setColIndex(move.to.column);
  }
  chessMoveToLeft();
}

void TWChessLayer::chessMoveToLeft() {
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      TWBaseChess* star = boardCells[c][r];
      if (!star) continue;
      star->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f),
                                               engine::MoveTo::create(0.18f, cellCentre(c, r))));
    }
  }
  // The board is settled in the cells already; the stars are still on their way.
  setTouchEnabled(true);
  checkChessDead();
}

void TWChessLayer::checkChessDead() {
  const BoardGrid grid = toGrid();
  if (BoardRules::hasRemovableGroup(grid)) return;

  boardOver = true;
  if (TWGame* game = TWGameController::getInstance()->getGame()) game->boardEnded();
  // A prop still armed would wait over the next board (or the game-over screen).
  if (TWGameUI* hud = TWGameController::getInstance()->getGameUI()) hud->disarmProps();
  setTouchEnabled(false);
  comboSoundIndex = 2;
  showRewardLabel(BoardRules::kFullBonus);
  setHudMenuEnabled(false);

  const BoardRules::EndOfBoardPlan plan = BoardRules::planEndOfBoard(grid);
  for (const BoardRules::EndStar& end : plan.stars) {
    TWBaseChess* star = boardCells[end.cell.column][end.cell.row];
    boardCells[end.cell.column][end.cell.row] = nullptr;
    if (!star) continue;
    engine::FiniteTimeAction* last = nullptr;
    if (end.countdown >= 0) {
      const int value = end.countdown;
      last = engine::CallFuncN::create(
          [this, value](engine::Node* node) { removeChessOver_CallBack(node, value); });
    } else {
      last = engine::CallFuncN::create(
          [this](engine::Node* node) { playDeadBoomEffect_CallBack(node); });
    }
    star->runAction(engine::Sequence::create(
        engine::DelayTime::create(end.delay),
        engine::Spawn::create(engine::ScaleTo::create(0.15f, 1.2f), engine::FadeOut::create(0.15f)),
        last));
  }
  if (plan.bonus > 0) {
    const int bonus = plan.bonus;
    pendingBonus = bonus;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(plan.bonusDelay),
        engine::CallFunc::create([this, bonus]() { updateOverScore_CallBack(this, bonus); })));
  }
  if (goalReached()) playEffect("game_sound_16.mp3");
  scheduleGameOver();
}

// ---- End of board -------------------------------------------------------------------------

void TWChessLayer::removeChessOver_CallBack(engine::Node* sender, int value) {
  setRewardLabelValue(value);
  auto* star = dynamic_cast<TWBaseChess*>(sender);
  if (star) {
    burstStar(star);
    star->removeFromParent();
  }
  playSelectChessSound(comboSoundIndex);
}

void TWChessLayer::playDeadBoomEffect_CallBack(engine::Node* sender) {
  auto* star = dynamic_cast<TWBaseChess*>(sender);
  if (!star) return;
  burstStar(star);
  star->removeFromParent();
}

void TWChessLayer::updateOverScore_CallBack(engine::Node* sender, int value) {
  (void)sender;
  if (value <= 0) return;
  pendingBonus = 0;  // from here on it is a flying score
  if (BoardRules::showsClearBoardEffect(value)) showClearBoardEffect();
  flyScore(value, Vec2(winSize().width / 2, winSize().height * 0.4f));
}

// ---- Pause ---------------------------------------------------------------------------------

void TWChessLayer::pause() {
  // Every star still hanging on the board, those of a removal under way included.
  for (engine::Node* star : chessBoard->getChildren()) star->pauseSchedulerAndActions();
}

void TWChessLayer::resume() {
  for (engine::Node* star : chessBoard->getChildren()) star->resumeSchedulerAndActions();
}

// ---- Filling -----------------------------------------------------------------------------

TWBaseChess* TWChessLayer::addChessToCell(int kind, int column, int row, bool drop) {
  return placeStar(kind, column, row, drop ? BoardRules::dropDelay(engine::random()) : -1.0f);
}

TWBaseChess* TWChessLayer::placeStar(int kind, int column, int row, float dropDelay) {
  if (!BoardGrid::inside(column, row) || boardCells[column][row]) {
    engine::log("TWChessLayer: no star of kind %d placed in cell (%d, %d): %s", kind, column, row,
                BoardGrid::inside(column, row) ? "the cell is taken" : "off the board");
    return nullptr;
  }
  TWBaseChess* star = TWBaseChess::create(kind);
  if (!star) return nullptr;
  const engine::Size size = star->getContentSize();
  const Vec2 centre(BoardRules::cellCentreX(column, size.width),
                    BoardRules::cellCentreY(row, size.height));
  star->setHomePoint(centre);
  star->setRowIndex(row);
  star->setColIndex(column);
  chessBoard->addChild(star);
  boardCells[column][row] = star;
  if (dropDelay < 0) {
    star->setPosition(centre);
    return star;
  }
  // Above the top of the screen, straight over the cell.
  const Vec2 start(centre.x, winSize().height + size.height);
  star->setPosition(start);
  star->runAction(
      engine::Sequence::create(engine::DelayTime::create(dropDelay),
                               engine::EaseExponentialIn::create(engine::MoveTo::create(
                                   BoardRules::dropDuration(start.distance(centre)), centre))));
  return star;
}

void TWChessLayer::addChessForBoard(int level) {
  (void)level;  // every level draws its board alike
  boardOver = false;
  pendingBonus = 0;
  if (startMode() == 2) {
    std::vector<Table_Star> saved;
    readSaveStarInfo(saved);
    for (const Table_Star& record : saved) {
      TWBaseChess* star = placeStar(record.starType, record.colIndex, record.rowIndex,
                                    BoardRules::dropDelay(engine::random()));
      if (!star) continue;
      if (record.isAddCoin == 1) star->attachCoin();
      if (record.isAddHeart == 1) star->attachHeart();
      if (record.isAddHammer == 1) star->attachHammer();
    }
    // The saved board is played once; the next board of this game is a new one.
    setStartMode(1);
  } else {
    BoardGrid grid = toGrid();
    for (const BoardRules::NewStar& s : BoardRules::fillNewBoard(grid, engine::random())) {
      placeStar(s.kind, s.cell.column, s.cell.row, s.delay);
    }
    for (const BoardRules::AttachmentDraw& draw :
         BoardRules::drawHeroAttachments(selectedHero(), engine::random())) {
      TWBaseChess* star = getBoardCell(draw.cell.column, draw.cell.row);
      if (!star) continue;
      switch (draw.attachment) {
        case BoardRules::StarAttachment::Coin:
          star->attachCoin();
          break;
        case BoardRules::StarAttachment::Heart:
          star->attachHeart();
          break;
        case BoardRules::StarAttachment::Hammer:
          star->attachHammer();
          break;
      }
    }
  }
  playEffect("game_sound_20.mp3");
}

void TWChessLayer::addTeachChessForBoard() {
  boardOver = false;
  pendingBonus = 0;
  DBController* db = DBController::getInstance();
  db->readStarFromDB();
  const std::vector<Table_Star>& rows = db->getStarList();

  BoardGrid grid = toGrid();
  const size_t emptyCells = static_cast<size_t>(kColumns * kRows - grid.starCount());
  // The k-th empty cell takes the kind of the k-th row; only kinds are used.
  std::vector<int> kinds;
  int badKinds = 0;
  for (size_t k = 0; k < rows.size() && k < emptyCells; ++k) {
    int kind = rows[k].starType;
    if (kind < 1 || kind > BoardRules::kKindCount) {
      kind = BoardRules::uniformKind(engine::random());
      ++badKinds;
    }
    kinds.push_back(kind);
  }
  if (badKinds > 0) {
    engine::log(
        "TWChessLayer: %d rows of the teaching board hold no colour 1..5; random kinds instead",
        badKinds);
  }
  for (const BoardRules::NewStar& s : BoardRules::fillFromKinds(grid, kinds, engine::random())) {
    placeStar(s.kind, s.cell.column, s.cell.row, s.delay);
  }
  if (kinds.size() < emptyCells) {
    // A board with holes would fall apart at the first removal; the tutorial
    // may not match its board then, but the game goes on.
    engine::log(
        "TWChessLayer: the teaching board has %zu rows for %zu cells; the other %zu are random",
        kinds.size(), emptyCells, emptyCells - kinds.size());
    for (const BoardRules::NewStar& s : BoardRules::fillNewBoard(grid, engine::random())) {
      placeStar(s.kind, s.cell.column, s.cell.row, s.delay);
    }
  }
}

void TWChessLayer::fillForTest(const int kinds[kColumns][kRows]) {
  boardOver = false;
  pendingBonus = 0;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = 0; r < kRows; ++r) {
      if (kinds[c][r] != 0 && !boardCells[c][r]) placeStar(kinds[c][r], c, r, -1.0f);
    }
  }
}

// ---- Accessors -------------------------------------------------------------------------------

TWBaseChess* TWChessLayer::getBoardCell(int column, int row) const {
  return BoardGrid::inside(column, row) ? boardCells[column][row] : nullptr;
}

std::vector<TWBaseChess*> TWChessLayer::getSameColorArray() const {
  std::vector<TWBaseChess*> selection;
  for (const auto& s : sameColorArray) selection.push_back(s.get());
  return selection;
}

engine::Size TWChessLayer::starSize() const {
  // Every colour has the picture size of colour 1.
  engine::SpriteFrame* frame =
      engine::SpriteFrameCache::getInstance()->spriteFrameByName(TWBaseChess::normalFrameName(1));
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
      if (!star) continue;
      const int kind = static_cast<int>(star->getChessType());
      grid.kind[c][r] = kind == 0 ? kKindZeroInGrid : kind;
    }
  }
  return grid;
}

int TWChessLayer::getStarCount() const { return toGrid().starCount(); }

std::vector<Table_Star> TWChessLayer::getSaveStarRecords() const {
  std::vector<Table_Star> records;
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

engine::Rect TWChessLayer::liveBoardBox() {
  TWChessLayer* live = TWGameController::getInstance()->getChessLayer();
  const engine::Sprite* picture = live ? live->getChessBoard() : nullptr;
  if (!picture || !picture->getParent()) {
    const engine::Size win = winSize();
    return engine::Rect(win.width / 2 - 310.0f, 100.0f, 620.0f, 620.0f);
  }
  const engine::Rect box = picture->boundingBox();
  const Vec2 a = picture->getParent()->convertToWorldSpace(box.origin);
  const Vec2 b = picture->getParent()->convertToWorldSpace(Vec2(box.maxX(), box.maxY()));
  return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                      std::abs(b.y - a.y));
}

// ---- What removed stars send off ----------------------------------------------------------

void TWChessLayer::burstStar(TWBaseChess* star) {
  TWEffectLayer* effects = TWGameController::getInstance()->getEffectLayer();
  if (!effects) return;
  const std::string frame = burstFrameName(star);
  effects->createBoomEffect(frame.c_str(), chessBoard->convertToWorldSpace(star->getPosition()));
}

void TWChessLayer::releaseItems(TWBaseChess* star, Vec2 at) {
  if (!star->getIsAddCoin() && !star->getIsAddHeart() && !star->getIsAddHammer()) return;
  TWGameController* controller = TWGameController::getInstance();
  TWEffectLayer* effects = controller->getEffectLayer();
  TWRoleTimeLayer* battle = controller->getRoleTimeLayer();
  TWBaseRole* hero = battle ? battle->getMainRole() : nullptr;
  TWBaseRole* enemy = battle ? battle->getEnemyRole() : nullptr;
  const engine::Size win = winSize();
  const Vec2 heroAt = hero ? worldPosition(hero) : Vec2(win.width * 0.3f, win.height * 0.8f);
  const Vec2 midway(win.width / 2, win.height * 0.4f);

  // The heart and the hammer turn out to the middle of the screen and back.
  auto turnOutAndBack = [&](engine::Node* item, Vec2 target) {
    item->setScale(0.5f);
    return engine::Sequence::create(engine::Spawn::create(engine::RotateBy::create(1.0f, 360.0f),
                                                          engine::ScaleTo::create(1.0f, 1.0f),
                                                          engine::MoveTo::create(1.0f, midway)),
                                    engine::DelayTime::create(1.0f),
                                    engine::Spawn::create(engine::RotateBy::create(1.0f, 360.0f),
                                                          engine::ScaleTo::create(1.0f, 0.5f),
                                                          engine::MoveTo::create(1.0f, target)));
  };
  auto heroCheers = [hero]() {
    if (!hero) return;
    hero->playWinAnimate();
    hero->playWinSound();
  };

  if (star->getIsAddCoin()) {
    playEffect("game_sound_10.mp3");
    if (TWBaseItem* coin = effects ? effects->createItemEffect(K_Item_Coin) : nullptr) {
      coin->setPosition(at);
      coin->runAction(engine::Sequence::create(
          engine::JumpTo::create(1.0f, screenCentre(), win.height * 0.2f, 5),
          engine::DelayTime::create(0.8f),
          engine::EaseBackIn::create(engine::MoveTo::create(1.5f, heroAt)),
          engine::CallFuncN::create(
              [effects](engine::Node* n) { effects->CoinItem_CallBack(n); })));
    }
    heroCheers();
  }
  if (star->getIsAddHeart()) {
    if (TWBaseItem* heart = effects ? effects->createItemEffect(K_Item_Heart) : nullptr) {
      heart->setPosition(at);
      heart->runAction(engine::Sequence::create(
          turnOutAndBack(heart, heroAt), engine::CallFuncN::create([effects](engine::Node* n) {
            effects->heartItem_CallBack(n);
          })));
    }
    heroCheers();
  }
  if (star->getIsAddHammer()) {
    if (TWBaseItem* hammer = effects ? effects->createItemEffect(K_Item_Hammer) : nullptr) {
      // It strikes the enemy's head, a little to its front.
      Vec2 target(win.width * 0.7f, win.height * 0.8f);
      if (enemy) {
        const engine::Size size = enemy->boundingBox().size;
        target = worldPosition(enemy) + Vec2(-0.3f * size.width, 0.5f * size.height);
      }
      hammer->setPosition(at);
      // Its score is under way from now, as a flying number's is.
      TWGame* game = TWGameController::getInstance()->getGame();
      const int score =
          game ? static_cast<int>(RoleTables::hammerScore(game->getActiveRole().attack)) : 0;
      if (game) game->addScoreInFlight(score);
      hammer->runAction(
          engine::Sequence::create(turnOutAndBack(hammer, target),
                                   engine::CallFuncN::create([effects, score](engine::Node* n) {
                                     effects->HammerItem_CallBack(n, score);
                                   })));
    }
    heroCheers();
  }
}

// ---- Bridges to the other layers --------------------------------------------------------------

bool TWChessLayer::hudBombMode() const {
  TWGameUI* hud = TWGameController::getInstance()->getGameUI();
  return hud && hud->getIsUseBomb();
}

void TWChessLayer::setHudBombMode(bool on) {
  if (TWGameUI* hud = TWGameController::getInstance()->getGameUI()) hud->setIsUseBomb(on);
}

bool TWChessLayer::hudLuckyStarMode() const {
  TWGameUI* hud = TWGameController::getInstance()->getGameUI();
  return hud && hud->getIsUseLuckyStar();
}

void TWChessLayer::teachGuide() {
  if (TWGame* game = TWGameController::getInstance()->getGame()) game->TeachGuide_CallBack(nullptr);
}

void TWChessLayer::tipScore() {
  if (TWGame* game = TWGameController::getInstance()->getGame())
    game->tipScore(getSameColorArray());
}

void TWChessLayer::showPraise(int groupSize) {
  if (TWEffectLayer* effects = TWGameController::getInstance()->getEffectLayer()) {
    effects->createEvaluteEffect(groupSize, screenCentre());
  }
}

void TWChessLayer::launchAttack(int groupSize) {
  TWGameController* controller = TWGameController::getInstance();
  TWRoleTimeLayer* battle = controller->getRoleTimeLayer();
  TWBaseRole* hero = battle ? battle->getMainRole() : nullptr;
  TWBaseRole* enemy = battle ? battle->getEnemyRole() : nullptr;
  // Between enemies (and after either side has died) a removal is no attack.
  if (!hero || !enemy || !enemy->getIsAttack()) return;
  hero->playAttackAnimate();
  if (groupSize > 4) hero->playAttackSound();

  TWEffectLayer* effects = controller->getEffectLayer();
  TWGame* game = controller->getGame();
  if (!effects || !game) return;
  const Role_Struct& role = game->getActiveRole();
  const Vec2 from = worldPosition(hero);
  const Vec2 to = worldPosition(enemy);
  TWBaseItem* attack = effects->createAttackEffect(RoleTables::attackItemForRole(selectedHero()),
                                                   role.level, from, to);
  if (!attack) return;
  const int damage = RoleTables::heroAttackDamage(role.attack, groupSize);
  attack->runAction(engine::Sequence::create(
      engine::MoveTo::create(RoleTables::attackFlightTime(from.distance(to)), to),
      engine::CallFuncN::create([effects, damage](engine::Node* n) {
        effects->removeAttackEffectToEnemyRole_CallBack(n, damage);
      })));
}

void TWChessLayer::paySkillBonus() {
  TWGameController* controller = TWGameController::getInstance();
  TWGame* game = controller->getGame();
  if (!game) return;
  const Role_Struct& role = game->getActiveRole();
  const int bonus = RoleTables::skillScoreBonus(role.skill, role.roleID);
  TWRoleTimeLayer* battle = controller->getRoleTimeLayer();
  TWBaseRole* hero = battle ? battle->getMainRole() : nullptr;
  flyScore(bonus, hero ? worldPosition(hero) : screenCentre());
}

bool TWChessLayer::scorePropActive() const {
  TWRoleTimeLayer* battle = TWGameController::getInstance()->getRoleTimeLayer();
  return battle && battle->getIsScoreAdd();
}

void TWChessLayer::countColourMission(const TWBaseChess* star) {
  TWGame* game = TWGameController::getInstance()->getGame();
  if (!game || game->getMissionStarDone()) return;
  const int kind = static_cast<int>(star->getChessType());
  if (kind == game->getMissionStarKind()) game->addMissionStar(kind);
}

void TWChessLayer::flyScore(int value, Vec2 from) {
  if (scoreWatcher) scoreWatcher(value, from);
  TWGameController* controller = TWGameController::getInstance();
  TWEffectLayer* effects = controller->getEffectLayer();
  if (!effects) return;
  effects->createScoreEffect(value, from, scoreLabelPosition());
}

void TWChessLayer::showRewardLabel(int value) {
  if (rewardWatcher) rewardWatcher(value);
  if (TWEffectLayer* effects = TWGameController::getInstance()->getEffectLayer()) {
    effects->setRewardLabelValue(value);
    effects->setRewardLabelVisible(true);
  }
}

void TWChessLayer::setRewardLabelValue(int value) {
  if (rewardWatcher) rewardWatcher(value);
  if (TWEffectLayer* effects = TWGameController::getInstance()->getEffectLayer()) {
    effects->setRewardLabelValue(value);
  }
}

void TWChessLayer::showClearBoardEffect() {
  if (TWEffectLayer* effects = TWGameController::getInstance()->getEffectLayer()) {
    effects->createClearAllChessEffect(screenCentre());
  }
}

bool TWChessLayer::goalReached() const {
  // The last group's scores and the bonus are still on their way.
  TWGame* game = TWGameController::getInstance()->getGame();
  return game && static_cast<float>(game->scoreWithFlights()) >= game->getMissionGoal();
}

void TWChessLayer::runPropEndTest() {
  if (!boardOver) checkChessDead();
}

engine::Node* TWChessLayer::propHost() {
  TWGameUI* hud = TWGameController::getInstance()->getGameUI();
  return hud ? static_cast<engine::Node*>(hud) : this;
}

void TWChessLayer::scheduleGameOver() {
  TWGame* game = TWGameController::getInstance()->getGame();
  if (!game) return;
  game->scheduleOnce(
      "gameOver", [game](float) { game->gameOver(); }, 5.0f);
}

int TWChessLayer::startMode() const { return UserData::getInstance()->getStartMode(); }

void TWChessLayer::setStartMode(int mode) { UserData::getInstance()->setStartMode(mode); }

int TWChessLayer::selectedHero() const { return UserData::getInstance()->getSelRole(); }

Vec2 TWChessLayer::scoreLabelPosition() const {
  TWGameUI* hud = TWGameController::getInstance()->getGameUI();
  numLabel* label = hud ? hud->getScoreLabel() : nullptr;
  // The digits hang in the label's batch, where its position is kept.
  if (label && label->getBatchNode())
    return label->getBatchNode()->convertToWorldSpace(label->getPos());
  return Vec2(winSize().width / 2, winSize().height * 0.92f);
}

void TWChessLayer::setHudMenuEnabled(bool on) {
  TWGameUI* hud = TWGameController::getInstance()->getGameUI();
  if (hud && hud->getMenu()) hud->getMenu()->setEnabled(on);
}

// ---- Props --------------------------------------------------------------------------------------

void TWChessLayer::bombUse_CallBack(TWBaseChess* star) {
  cleanSameColorArray();
  if (!star) return;
  setTouchEnabled(false);
  for (const BoardCell& cell : BoardRules::bombBlock(toGrid(), cellOf(star))) {
    sameColorArray.emplace_back(boardCells[cell.column][cell.row]);
  }
  auto explode = [this](engine::Node* item) { bombUseAnimate_CallBack(item); };
  TWEffectLayer* effects = TWGameController::getInstance()->getEffectLayer();
  TWBaseItem* bomb = effects ? effects->createItemEffect(K_Item_Bomb) : nullptr;
  if (bomb) {
    bomb->setPosition(chessBoard->convertToWorldSpace(star->getPosition()));
    bomb->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                             engine::CallFuncN::create(explode)));
  } else {
    // Nothing to show it with; the bomb goes off all the same.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f),
                                 engine::CallFunc::create([explode]() { explode(nullptr); })));
  }
}

void TWChessLayer::bombUseAnimate_CallBack(engine::Node* sender) {
  playEffect("game_sound_3.mp3");
  TWGameController* controller = TWGameController::getInstance();
  TWGameUI* hud = controller->getGameUI();
  if (hud) hud->removeChildByTag(TWGameUI::kTagPropClip);
  storePropUse();

  int stored = readUserData("TWProp2Num", true);
  if (!tutorialGame()) {
    stored = chargeStock("TWProp2Num");
    if (hud) hud->setBombCount(hud->getBombCount() - 1);
  } else {
    // The bomb is the tutorial's last action: from here on the game is a
    // normal one (the guide has already stored TWNewTeach).
    UserData::getInstance()->setNewTeach(1);
  }
  if (hud) hud->setPropBadge(TWGameUI::kTagBomb, std::min(stored, hud->getBombCount()));

  if (sender) {
    if (TWEffectLayer* effects = controller->getEffectLayer()) {
      effects->createBombEffect("effect_bomb_1.png", worldPosition(sender));
    }
    sender->removeFromParent();
  }
  setTouchEnabled(true);
  removeChessFromBoard_CallBack();
}

void TWChessLayer::brushUse_CallBack(engine::Node* sender) {
  (void)sender;
  playEffect("game_sound_4.mp3");
  storePropUse();
  TWEffectLayer* effects = TWGameController::getInstance()->getEffectLayer();
  if (TWUseBrushLayer* show = TWUseBrushLayer::create()) {
    engine::Node* host = effects ? static_cast<engine::Node*>(effects) : this;
    host->addChild(show, TWUseBrushLayer::kZOrder, TWUseBrushLayer::kTag);
  } else {
    scheduleOnce(
        "brushRepaint", [this](float) { brushUseAnimate_CallBack(nullptr); },
        TWUseBrushLayer::kRepaintDelay);
  }
  scheduleOnce(
      "brushEndTest", [this](float) { runPropEndTest(); }, 2.7f);
}

void TWChessLayer::brushUseAnimate_CallBack(engine::Node* sender) {
  (void)sender;
  // A highlighted group would otherwise stay removable in its new colours.
  cleanSameColorArray();
  tipScore();

  const bool tutorial = tutorialGame();
  const engine::Size win = winSize();
  engine::Random& source = engine::random();
  for (const BoardCell& cell : BoardRules::brushCells(toGrid())) {
    TWBaseChess* star = boardCells[cell.column][cell.row];
    const int kind = BoardRules::brushKind(cell.column, static_cast<int>(star->getChessType()),
                                           tutorial, source);
    star->repaint(kind);

    const float t = 0.15f + 0.3f * static_cast<float>(BoardRules::unitRandom(source));
    const float dx = BoardRules::unitRandom(source) < 0.5 ? -win.width : win.width;
    const float dy = BoardRules::unitRandom(source) < 0.5 ? -win.height : win.height;
    // Back to its cell's centre, wherever a move still under way would have
    // left it.
    star->stopAllActions();
    star->setScale(1.0f);
    star->runAction(engine::Sequence::create(
        engine::MoveBy::create(t, Vec2(dx, dy)), engine::DelayTime::create(0.8f),
        engine::MoveTo::create(t, cellCentre(cell.column, cell.row))));
  }
  teachGuide();
}

void TWChessLayer::luckyStarUse_CallBack(TWBaseChess* star) {
  engine::Node* host = propHost();
  // One chooser at a time; its blocker keeps further taps away anyway.
  if (!star || host->getChildByTag(TWUseLuckyStarLayer::kTag)) return;
  TWUseLuckyStarLayer* chooser =
      TWUseLuckyStarLayer::create(this, &TWChessLayer::ClickStarButton_CallBack);
  if (!chooser) {
    // Without a chooser the magic star is put back unused.
    if (TWGameUI* hud = TWGameController::getInstance()->getGameUI()) {
      hud->setIsUseLuckyStar(false);
      hud->removeChildByTag(TWGameUI::kTagPropClip);
    }
    return;
  }
  changeColorStar = star;
  host->addChild(chooser, TWUseLuckyStarLayer::kZOrder, TWUseLuckyStarLayer::kTag);

  if (engine::Sprite* finger =
          engine::Sprite::createWithSpriteFrameName("ui_game_helpFinger.png")) {
    finger->setAnchorPoint(Vec2(0, 1));
    finger->setPosition(
        chooser->convertToNodeSpace(chessBoard->convertToWorldSpace(star->getPosition())));
    finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleBy::create(0.25f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f))));
    chooser->addChild(finger, TWUseLuckyStarLayer::kZFinger);
  }
  star->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.25f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f))));
  teachGuide();
}

void TWChessLayer::ClickStarButton_CallBack(engine::Node* button) {
  playEffect("game_sound_2.mp3");
  teachGuide();
  setTouchEnabled(false);
  storePropUse();

  TWGameUI* hud = TWGameController::getInstance()->getGameUI();
  int stored = readUserData("TWProp1Num", true);
  if (!tutorialGame()) stored = chargeStock("TWProp1Num");
  if (hud) {
    hud->setMagicStarCount(hud->getMagicStarCount() - 1);
    hud->setPropBadge(TWGameUI::kTagMagicStar, std::min(stored, hud->getMagicStarCount()));
    hud->setIsUseLuckyStar(false);
    hud->removeChildByTag(TWGameUI::kTagPropClip);
  }

  const int colour = button ? button->getTag() : 0;
  if (TWBaseChess* star = changeColorStar) {
    star->stopAllActions();
    star->setScale(1.0f);
    star->runAction(engine::Blink::create(0.5f, 5));
    star->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.2f),
                                 engine::CallFuncN::create([this, colour](engine::Node* node) {
                                   ClickStarButtonAnimate_CallBack(node, colour);
                                 })));
  } else {
    setTouchEnabled(true);
  }
  propHost()->removeChildByTag(TWUseLuckyStarLayer::kTag);
  cleanSameColorArray();
}

void TWChessLayer::ClickStarButtonAnimate_CallBack(engine::Node* star, int colour) {
  setTouchEnabled(true);
  auto* chess = dynamic_cast<TWBaseChess*>(star);
  if (chess && colour >= 1 && colour <= BoardRules::kKindCount) chess->repaint(colour);
  changeColorStar = nullptr;
  runPropEndTest();
}
