/*
 * Carries the props from their use to the test for the end of the board. The bomb collects its
 * block in sameColorArray and hands it to the removal that other groups go through. The brush and
 * the magic star repaint stars in their cells and finish with runPropEndTest, as new colours may
 * leave no group to remove. Between choosing a star and picking its colour, the magic star's
 * target waits in changeColorStar. Bomb and magic star are charged when they take effect, not when
 * they are placed, and not in the tutorial game.
 */
#include "board/TWChessLayer.h"

// The props on the board: the bomb, the brush and the magic star.

#include <algorithm>

#include "board/BoardRules.h"
#include "board/TWUseBrushLayer.h"
#include "board/TWUseLuckyStarLayer.h"
#include "engine/Blink.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Random.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/GameHelpers.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"

using engine::Vec2;

namespace {

// The tutorial game lends its props: the stored stocks are not charged.
bool tutorialGame() { return UserData::getInstance()->getNewTeach() == 0; }

// One prop taken from the stored stock, never below zero.
int chargeStock(const StoredKey& key) {
  // A stock of 3 is stored and returned as 2; a stock of 0 would become -1 and is raised back to
  // 0.
  const int stored = std::max(0, readUserData(key) - 1);
  saveUserData(key, stored);
  return stored;
}

}  // namespace

// ---- Props --------------------------------------------------------------------------------------

void TWChessLayer::bombUse_CallBack(TWBaseChess* star) {
  // A group selected earlier has to go first, or its stars would be removed along with the bomb's
  // block.
  cleanSameColorArray();
  if (!star) return;
  // Touches stay off for the second before the blast, so that no tap changes sameColorArray in the
  // meantime.
  setTouchEnabled(false);
  // The removal uses each entry without a null test, so it relies on bombBlock naming cells that
  // hold a star.
  for (const BoardCell& cell : BoardRules::bombBlock(toGrid(), cellOf(star))) {
    sameColorArray.emplace_back(boardCells[cell.column][cell.row]);
  }
  auto explode = [this](engine::Node* item) { bombUseAnimate_CallBack(item); };
  engine::Node* bomb = link().placeBombItem(chessBoard->convertToWorldSpace(star->getPosition()));
  if (bomb) {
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
  playSound("game_sound_3.mp3");
  link().removePropClip();
  link().propUsed();

  int stored = readUserData({UserKey::PropNum, 2});
  // Asked once and kept: setNewTeach(1) below changes the answer of tutorialGame(), and bombUsed
  // must still hear that this bomb was free.
  const bool charged = !tutorialGame();
  if (charged) {
    stored = chargeStock({UserKey::PropNum, 2});
  } else {
    // The bomb is the tutorial's last action: from here on the game is a
    // normal one (the guide has already stored TWNewTeach).
    UserData::getInstance()->setNewTeach(1);
  }
  link().bombUsed(charged, stored);

  // The blast takes its place from the bomb's node, so it is shown before the node is removed. A
  // null sender means there was no node to show.
  if (sender) {
    link().showBombBlast(worldPosition(sender));
    sender->removeFromParent();
  }
  setTouchEnabled(true);
  removeChessFromBoard_CallBack();
}

void TWChessLayer::brushUse_CallBack(engine::Node* sender) {
  (void)sender;
  playSound("game_sound_4.mp3");
  link().propUsed();
  // If the show layer cannot be created, this method schedules the repaint itself, so the brush
  // still works without its picture.
  if (TWUseBrushLayer* show = TWUseBrushLayer::create()) {
    engine::Node* host = link().brushShowHost();
    if (!host) host = this;
    host->addChild(show, TWUseBrushLayer::kZOrder, TWUseBrushLayer::kTag);
  } else {
    scheduleOnce(
        "brushRepaint", [this](float) { brushUseAnimate_CallBack(nullptr); },
        TWUseBrushLayer::kRepaintDelay);
  }
  // The test has to see the new colours. A star's flight takes t + 0.8 + t with t at most 0.45, so
  // 1.7 seconds; a repaint begun within 1 second of this call is over by then.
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
  // The list is made once, before the first repaint, so a new colour does not change which cells
  // follow.
  for (const BoardCell& cell : BoardRules::brushCells(toGrid())) {
    TWBaseChess* star = boardCells[cell.column][cell.row];
    const int kind = BoardRules::brushKind(cell.column, static_cast<int>(star->getChessType()),
                                           tutorial, source);
    star->repaint(kind);

    // A draw of 0.5 gives t = 0.3 and a flight of 1.4 seconds. The offsets are a full window width
    // and height, which carries a star from its cell off the screen.
    const float t = 0.15f + 0.3f * source.unitFloat();
    const float dx = source.unit() < 0.5 ? -win.width : win.width;
    const float dy = source.unit() < 0.5 ? -win.height : win.height;
    // Back to its cell's centre, wherever a move still under way would have
    // left it.
    star->stopAllActions();
    // Stopping a pulse leaves the scale where it was, up to 1.2, so it is set back by hand.
    star->setScale(1.0f);
    star->runAction(engine::Sequence::create(
        engine::MoveBy::create(t, Vec2(dx, dy)), engine::DelayTime::create(0.8f),
        engine::MoveTo::create(t, cellCentre(cell.column, cell.row))));
  }
  link().teachGuide();
}

void TWChessLayer::luckyStarUse_CallBack(TWBaseChess* star) {
  engine::Node* host = propHost();
  // One chooser at a time; its blocker keeps further taps away anyway.
  if (!star || host->getChildByTag(TWUseLuckyStarLayer::kTag)) return;
  TWUseLuckyStarLayer* chooser =
      TWUseLuckyStarLayer::create(this, &TWChessLayer::ClickStarButton_CallBack);
  if (!chooser) {
    // Without a chooser the magic star is put back unused.
    link().magicStarPutBack();
    return;
  }
  // Set once the chooser exists, so a failed creation leaves no star waiting.
  // ClickStarButtonAnimate_CallBack clears it after the repaint.
  changeColorStar = star;
  host->addChild(chooser, TWUseLuckyStarLayer::kZOrder, TWUseLuckyStarLayer::kTag);

  if (engine::Sprite* finger =
          engine::Sprite::createWithSpriteFrameName("ui_game_helpFinger.png")) {
    finger->setAnchorPoint(Vec2(0, 1));
    // Star and finger have different parents, so the point goes through world space. The chooser
    // is added to its host first, so that its own place counts in the conversion.
    finger->setPosition(
        chooser->convertToNodeSpace(chessBoard->convertToWorldSpace(star->getPosition())));
    // ScaleTo returns to exactly 1.0 in each round; repeating ScaleBy alone would shrink the
    // finger to 0.9, 0.81 and so on.
    finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleBy::create(0.25f, 0.9f), engine::ScaleTo::create(0.5f, 1.0f))));
    chooser->addChild(finger, TWUseLuckyStarLayer::kZFinger);
  }
  // This pulse has no end of its own; ClickStarButton_CallBack stops it and resets the scale.
  star->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.25f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f))));
  link().teachGuide();
}

void TWChessLayer::ClickStarButton_CallBack(engine::Node* button) {
  playSound("game_sound_2.mp3");
  link().teachGuide();
  setTouchEnabled(false);
  link().propUsed();

  int stored = readUserData({UserKey::PropNum, 1});
  if (!tutorialGame()) stored = chargeStock({UserKey::PropNum, 1});
  link().magicStarUsed(stored);

  // Without a button the colour is 0, which lies outside 1..kKindCount, so the star blinks but
  // keeps its colour.
  const int colour = button ? button->getTag() : 0;
  if (TWBaseChess* star = changeColorStar) {
    star->stopAllActions();
    star->setScale(1.0f);
    // Runs beside the sequence below: the repaint comes at 0.2 seconds, in the middle of the 0.5
    // seconds of blinking.
    star->runAction(engine::Blink::create(0.5f, 5));
    star->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.2f),
                                 engine::CallFuncN::create([this, colour](engine::Node* node) {
                                   ClickStarButtonAnimate_CallBack(node, colour);
                                 })));
  } else {
    // With no star there is no later callback to switch touches back on, so it is done here.
    setTouchEnabled(true);
  }
  // The button's tag was copied into colour above, so the delayed repaint does not need the button
  // any more.
  propHost()->removeChildByTag(TWUseLuckyStarLayer::kTag);
  cleanSameColorArray();
}

void TWChessLayer::ClickStarButtonAnimate_CallBack(engine::Node* star, int colour) {
  setTouchEnabled(true);
  auto* chess = dynamic_cast<TWBaseChess*>(star);
  if (chess && colour >= 1 && colour <= BoardRules::kKindCount) chess->repaint(colour);
  changeColorStar = nullptr;
  // Comes after the repaint, so the end test judges the board with its new colour.
  runPropEndTest();
}

void TWChessLayer::runPropEndTest() {
  // The brush calls this with a delay, and the board may have ended by then; a second
  // checkChessDead would announce the end and schedule the game over again.
  if (!boardOver) checkChessDead();
}

// Opening and closing the chooser both ask here, so the search by tag looks in the node the
// chooser was added to.
engine::Node* TWChessLayer::propHost() {
  engine::Node* hud = link().propHost();
  return hud ? hud : this;
}
