/*
 * Takes the stars of sameColorArray off the board, settles the others and ends the board when no
 * group is left. Each removed star bursts in its own delayed removeChess_CallBack, and the last
 * one starts fallChess, which leads through checkChessCombine and chessMoveToLeft to
 * checkChessDead. boardCells is changed at once from moves planned on a BoardGrid copy, and the
 * sprites follow by actions, so the cells run ahead of the picture. At the end of the board, the
 * stars left over get timed effects and the bonus is announced first and paid later.
 */
#include "board/TWChessLayer.h"

// The removal of a group, the settling of the stars left (gravity, then the
// columns closing to the left) and the end of the board.

#include <cstdio>
#include <string>

#include "board/BoardRules.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/EaseCurve.h"
#include "engine/FadeOut.h"
#include "engine/JumpTo.h"
#include "engine/MoveTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "frame/GameHelpers.h"

using engine::Vec2;

namespace {

// The burst picture of a star: its colour's, or colour 1's for a kind the
// board does not know (that is the colour it shows).
std::string burstFrameName(const TWBaseChess* star) {
  int colour = static_cast<int>(star->getChessType());
  // Kind 3 gives effect_star3.png; kind 0 falls back to effect_star1.png.
  if (colour < 1 || colour > BoardRules::kKindCount) colour = 1;
  char name[32];
  std::snprintf(name, sizeof name, "effect_star%d.png", colour);
  return name;
}

}  // namespace

// ---- Removal and settling ------------------------------------------------------------

void TWChessLayer::removeChessFromBoard_CallBack() {
  const int n = static_cast<int>(sameColorArray.size());
  setTouchEnabled(false);
  // One count for each star about to burst; removeChess_CallBack counts down and settles the board
  // at zero.
  removeChessCount = n;

  link().launchAttack(n);
  link().teachGuide();
  paySkillBonus();

  // Read once before the loop, so the whole group is scored by the same rule.
  const bool scoreBonus = link().scorePropActive();
  for (int i = 0; i < n; ++i) {
    TWBaseChess* star = sameColorArray[i].get();
    const Vec2 at = chessBoard->convertToWorldSpace(star->getPosition());
    link().sendItems(*star, at);
    link().countColourMission(static_cast<int>(star->getChessType()));
    flyScore(BoardRules::starScore(i, scoreBonus), at);
    const BoardCell cell = cellOf(star);
    // The cell is emptied only if it still holds this star; otherwise indexes that no longer fit
    // would wipe another star from the board.
    if (BoardGrid::inside(cell) && boardCells[cell.column][cell.row] == star) {
      boardCells[cell.column][cell.row] = nullptr;
    }
    // The third star has i = 2: it bursts after 0.12 seconds with k = 4. Sounds thus start at 2,
    // as they do at the end of the board.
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
  // The count below goes down even when the sender is no star, because a missed count would leave
  // the board unsettled and touches off.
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
    playSound(name);
  }
  // Counts up even when no sound is played. The end of the board passes this index as k, so each
  // countdown star there moves one step on from the last.
  ++comboSoundIndex;
}

// Lets the stars drop into the holes below them. The cells are moved first, so each star is then
// looked up at its destination, where its indexes are brought into line.
void TWChessLayer::fallChess() {
  BoardGrid grid = toGrid();
  const std::vector<BoardRules::CellMove> moves = BoardRules::applyGravity(grid);
  BoardRules::applyMoves(boardCells, moves, static_cast<TWBaseChess*>(nullptr));
  for (const BoardRules::CellMove& move : moves) {
    TWBaseChess* star = boardCells[move.to.column][move.to.row];
    star->setRowIndex(move.to.row);
    star->setColIndex(move.to.column);
    star->stopAllActions();
    // Keeps the x the star has now and changes the height alone; the move sideways is left to
    // chessMoveToLeft.
    const Vec2 target(star->getPositionX(), cellCentre(move.to.column, move.to.row).y);
    star->runAction(
        engine::EaseBounceInOut::create(engine::JumpTo::create(0.2f, target, 45.0f, 1)));
  }
  checkChessCombine();
}

int TWChessLayer::combineChessToLeft() const { return BoardRules::firstColumnToClose(toGrid()); }

// Runs after gravity, on cells that are already packed downwards. Closing a column moves stars
// sideways, so the column index alone is updated.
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
      // The wait of 0.25 seconds outlasts the 0.2 second jump from fallChess. Stars that did not
      // change cells get the move too, which brings each one to its cell's centre.
      star->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f),
                                               engine::MoveTo::create(0.18f, cellCentre(c, r))));
    }
  }
  // The board is settled in the cells already; the stars are still on their way.
  setTouchEnabled(true);
  // Has to follow the switching on of touches, because a finished board turns them off again.
  checkChessDead();
}

void TWChessLayer::checkChessDead() {
  const BoardGrid grid = toGrid();
  // While a group can still be removed, play goes on and nothing is changed.
  if (BoardRules::hasRemovableGroup(grid)) return;

  boardOver = true;
  link().boardEnded();
  setTouchEnabled(false);
  // The countdown's sounds start again from 2, whatever the removals before have counted.
  comboSoundIndex = 2;
  showRewardLabel(BoardRules::kFullBonus);
  link().setMenuEnabled(false);

  const BoardRules::EndOfBoardPlan plan = BoardRules::planEndOfBoard(grid);
  for (const BoardRules::EndStar& end : plan.stars) {
    TWBaseChess* star = boardCells[end.cell.column][end.cell.row];
    // The cell is emptied now, though its star stays visible until its effect has run.
    boardCells[end.cell.column][end.cell.row] = nullptr;
    if (!star) continue;
    engine::FiniteTimeAction* last = nullptr;
    // Stars with a countdown of 0 or more also set the reward label and play a sound; those with a
    // negative one just burst.
    if (end.countdown >= 0) {
      const int value = end.countdown;
      last = engine::CallFuncN::create(
          [this, value](engine::Node* node) { removeChessOver_CallBack(node, value); });
    } else {
      last = engine::CallFuncN::create(
          [this](engine::Node* node) { playDeadBoomEffect_CallBack(node); });
    }
    // The star grows and fades together, then the callback removes it: with a delay of 1.0 that
    // happens after 1.15 seconds.
    star->runAction(engine::Sequence::create(
        engine::DelayTime::create(end.delay),
        engine::Spawn::create(engine::ScaleTo::create(0.15f, 1.2f), engine::FadeOut::create(0.15f)),
        last));
  }
  if (plan.bonus > 0) {
    const int bonus = plan.bonus;
    dropPendingBonus();
    // pendingBonusFlight has room for one announcement, so an older one is ended before its number
    // is overwritten. The number is kept until the bonus is paid or a new fill begins.
    pendingBonusFlight = link().scoreComing(bonus, plan.bonusDelay);
    // Runs on the layer, not on a star, since the stars remove themselves during the countdown.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(plan.bonusDelay),
        engine::CallFunc::create([this, bonus]() { updateOverScore_CallBack(this, bonus); })));
  }
  if (link().goalReached()) playSound("game_sound_16.mp3");
  link().scheduleGameOver();
}

// ---- End of board -------------------------------------------------------------------------

void TWChessLayer::removeChessOver_CallBack(engine::Node* sender, int value) {
  // Set before the sender is looked at, so the label keeps counting even without a star.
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

void TWChessLayer::dropPendingBonus() {
  // 0 means nothing is announced. Resetting to it makes a second call harmless, so callers need
  // not check first.
  if (pendingBonusFlight == 0) return;
  link().scoreComingEnded(pendingBonusFlight);
  pendingBonusFlight = 0;
}

void TWChessLayer::updateOverScore_CallBack(engine::Node* sender, int value) {
  (void)sender;
  if (value <= 0) return;
  dropPendingBonus();  // from here on it is a flying score
  if (BoardRules::showsClearBoardEffect(value)) link().showClearBoardEffect();
  // In a window of 640 by 960 the score starts at (320, 384).
  flyScore(value, Vec2(winSize().width / 2, winSize().height * 0.4f));
}

// ---- What a removal sends off ----------------------------------------------------------

void TWChessLayer::burstStar(TWBaseChess* star) {
  // Colour and position are read from the star here, so callers burst it before removing it from
  // its parent.
  link().showBurst(burstFrameName(star), chessBoard->convertToWorldSpace(star->getPosition()));
}

void TWChessLayer::paySkillBonus() {
  int bonus = 0;
  Vec2 from;
  // skillBonus fills in both the amount and the starting point; they are used only if it returns
  // true. This is paid once per removal, not per star.
  if (link().skillBonus(bonus, from)) flyScore(bonus, from);
}
