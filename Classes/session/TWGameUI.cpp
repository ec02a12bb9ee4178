/*
 * Builds the in-game display once in init(), then changes it through small setters and the
 * handlers of the pause and prop buttons. Positions are chained: each picture along the top is
 * placed from the one before it, while the pause button, the props and the expected score hang on
 * the board's resting frame. Prop counts live in the current run, reached through props(), and the
 * badges are redrawn from those counts and the stored stock. A brush press charges and fires at
 * once; a bomb or magic star press sets a flag and lays a dimming layer over the scene, which
 * disarmProps() takes back. Pausing disarms first, so the pause menu never opens over an armed
 * prop.
 */
#include "session/TWGameUI.h"

#include <algorithm>
#include <cstdio>

#include "board/TWBaseChess.h"
#include "board/TWChessLayer.h"
#include "board/TWUseLuckyStarLayer.h"
#include "board/TWUsePropClipLayer.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextUtf8.h"
#include "engine/Texture2D.h"
#include "frame/GameHelpers.h"
#include "frame/NRVMenu.h"
#include "frame/PackFiles.h"
#include "frame/PackSheets.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "frame/numLabel.h"
#include "online/ExternalCall.h"
#include "online/NormalConfig.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"
#include "session/TWPauseUI.h"

using namespace engine;

namespace {

TWGameController* controller() { return TWGameController::getInstance(); }

// The tutorial counts as running for as long as the stored NewTeach value is 0.
bool isTutorialRunning() { return UserData::getInstance()->getNewTeach() == 0; }

}  // namespace

TWGameUI* TWGameUI::create() {
  TWGameUI* ui = new TWGameUI();
  return autoreleasedIf(ui, ui->init());
}

// init() handed this pointer to the controller, so the controller is told when the layer goes.
TWGameUI::~TWGameUI() { TWGameController::layerGone(this); }

// Fails if the base layer or the menu cannot be made. Missing sheets or a missing font are
// tolerated: the members they would fill stay null, and the setters check for that.
bool TWGameUI::init() {
  if (!Layer::init()) return false;
  controller()->setGameUI(this);

  const Size win = Director::getInstance()->getWinSize();
  const float W = win.width;
  const float H = win.height;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kUiGame.plist);
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kNum.plist);

  menu = NRVMenu::menuWithItem(nullptr);
  if (!menu) return false;
  menu->setPosition(0, 0);
  addChild(menu, 2);

  hudBatch = SpriteBatchNode::create(PackSheets::kUiGame.texture, 29);
  if (hudBatch) addChild(hudBatch, 0);
  digitBatch = SpriteBatchNode::create(PackSheets::kNum.texture, 29);
  if (digitBatch) addChild(digitBatch, 1);
  if (!hudBatch || !digitBatch) log("TWGameUI: HUD sheets missing; the HUD shows what it can");

  // A batch draws from a single texture, so a sprite that came without one becomes a direct child
  // instead. It still has a place and a size for the next picture to be laid out from.
  auto addPicture = [this](const char* name) {
    Sprite* s = frameSprite(name);
    if (hudBatch && s->getTexture()) {
      hudBatch->addChild(s);
    } else {
      addChild(s);
    }
    return s;
  };
  // Gives null when the digit sheet is missing, which is why each label is tested before it is
  // placed.
  auto digitLabel = [this](const char* prefix) -> numLabel* {
    numLabel* label = digitBatch ? numLabel::create(digitBatch, prefix) : nullptr;
    if (label) addChild(label);
    return label;
  };

  Sprite* best = addPicture("ui_game_best.png");
  const Size bestSize = best->getContentSize();
  best->setPosition(0.2f * W, H - bestSize.height);
  bestLabel = digitLabel("num3_");
  if (bestLabel) {
    bestLabel->setPos(Vec2(best->getPositionX(), best->getPositionY() - bestSize.height));
    bestLabel->setNum(readUserData(UserKey::MaxScore));
  }

  Sprite* goal = addPicture("ui_game_goal.png");
  const Size goalSize = goal->getContentSize();
  // Measured from the centre of the best-score picture: on a screen 640 wide that centre is at
  // 128, and with a picture 100 wide the goal lands at 278.
  goal->setPosition(best->getPositionX() + 1.5f * bestSize.width, H - goalSize.height);
  goalLabel = digitLabel("num3_");
  if (goalLabel)
    goalLabel->setPos(Vec2(goal->getPositionX(), goal->getPositionY() - goalSize.height));

  Sprite* scorePic = addPicture("ui_game_score.png");
  const Size scoreSize = scorePic->getContentSize();
  scorePic->setPosition(goal->getPositionX(), goal->getPositionY() - 2.0f * goalSize.height);
  // The score label has a batch of its own: the flying scores pulse it alone.
  scoreLabel = numLabel::create(PackSheets::kNum.texture, "num3_");
  if (scoreLabel) {
    addChild(scoreLabel, 1);
    scoreLabel->setPos(Vec2(scorePic->getPositionX(), scorePic->getPositionY() - scoreSize.height));
  }

  levelPlate = addPicture("ui_game_lv_bg.png");
  levelPlate->setPosition(scorePic->getPositionX() + 1.5f * scoreSize.width,
                          H - levelPlate->getContentSize().height);
  levelLabel = digitLabel("num2_");
  if (levelLabel) {
    // Anchored at the middle of its left edge, so a level of more digits grows to the right and
    // its first digit stays put.
    levelLabel->setAnchPos(Vec2(0, 0.5f));
    levelLabel->setPos(Vec2(levelPlate->getPositionX() + 25.0f, levelPlate->getPositionY()));
  }

  // The frame's origin is used as the centre of the board, not as a corner. The left edge is
  // therefore bx - bw / 2 and the top edge by + bh / 2.
  const Rect board = TWChessLayer::restingBoardFrame();
  const float bx = board.origin.x, by = board.origin.y;
  const float bw = board.size.width, bh = board.size.height;

  // Created with the number 0 so that it already has both lines. The height read below then lifts
  // the whole text above the board's top edge.
  expectedScoreLabel = LabelBMFont::create(
      expectedScoreText(NormalConfig::getInstance()->stringFromKey("ExpectedScore"), 0),
      PackFiles::kFont, 0, TextHAlignment::Center);
  if (expectedScoreLabel) {
    expectedScoreLabel->setPosition(
        bx, by + 0.5f * bh + 0.5f * expectedScoreLabel->getContentSize().height);
    expectedScoreLabel->setVisible(false);
    addChild(expectedScoreLabel, 3);
  } else {
    log("TWGameUI: font \"wantTTF.fnt\" missing; no expected score");
  }

  // The normal and the pressed picture are separate sprites, since a node can have one parent
  // only.
  Sprite* pauseNormal = frameSprite("ui_game_button_pause.png");
  pauseButton = MenuItemSprite::create(pauseNormal, frameSprite("ui_game_button_pause.png"),
                                       [this](Ref* s) { pauseButton_CallBack(s); });
  const Size pauseSize = pauseButton->getContentSize();
  pauseButton->setPosition(bx - 0.5f * bw + 0.5f * pauseSize.width,
                           by + 0.5f * bh + 0.5f * pauseSize.height);
  menu->addChild(pauseButton, 0, kTagPause);

  // Must run before the buttons are made, because each is built with its count already on the
  // badge.
  readPropCounts();
  magicStarButton = makePropButton("ui_game_prop_1.png", kTagMagicStar, getMagicStarCount(),
                                   &TWGameUI::useProp_magicStar_CallBack);
  bombButton =
      makePropButton("ui_game_prop_2.png", kTagBomb, getBombCount(), &TWGameUI::useProp_bomb_CallBack);
  brushButton = makePropButton("ui_game_prop_3.png", kTagBrush, getBrushCount(),
                               &TWGameUI::useProp_brush_CallBack);
  // The centres sit 0.5, 1.6 and 2.7 button heights above the board, a pitch of 1.1, so buttons of
  // equal height keep a tenth of a height between them. With a height of 80 that gives 40, 128 and
  // 216. Across, 0.6 of a width from the screen's edge leaves a margin of a tenth.
  const float propTop = by + 0.5f * bh;
  const float propW = magicStarButton->getContentSize().width;
  const float propH = magicStarButton->getContentSize().height;
  magicStarButton->setPosition(W - 0.6f * propW, propTop + 2.7f * propH);
  bombButton->setPosition(W - 0.6f * bombButton->getContentSize().width,
                          propTop + 1.6f * bombButton->getContentSize().height);
  brushButton->setPosition(W - 0.6f * brushButton->getContentSize().width,
                           propTop + 0.5f * brushButton->getContentSize().height);
  return true;
}

void TWGameUI::readPropCounts() {
  // A continued game goes on with the counts it had; the tutorial's last step
  // gives the game the stored counts back.
  const bool continued = UserData::getInstance()->getStartMode() == 2;
  const UserKey key = continued ? UserKey::SavePropNum : UserKey::PropNum;
  // Slots 1, 2 and 3 hold magic star, bomb and brush, and setCount() uses the Prop value itself as
  // the slot, so the enum and the stored slots must keep the same numbers. The whole record is
  // replaced, including the mark that the counts came from a save.
  props() = GameRun::PropCounts::atStart(continued, isTutorialRunning(), readUserData({key, 1}),
                                         readUserData({key, 2}), readUserData({key, 3}));
}

// Looked up afresh on each call, since the record belongs to the game scene when there is one. For
// the counts read in init() to land in the run, the controller must know the game before this
// layer is built.
GameRun::PropCounts& TWGameUI::props() {
  if (TWGame* game = controller()->getGame()) return game->run().props;
  return ownProps;
}

const GameRun::PropCounts& TWGameUI::props() const {
  // Shares the lookup above; the cast is for that call and nothing is written through it here.
  return const_cast<TWGameUI*>(this)->props();
}

void TWGameUI::setCount(GameRun::Prop prop, int n) {
  props().setCount(prop, n);
  const int stock = readUserData({UserKey::PropNum, static_cast<int>(prop)});
  const int tag = prop == GameRun::Prop::MagicStar ? kTagMagicStar
                  : prop == GameRun::Prop::Bomb    ? kTagBomb
                                                   : kTagBrush;
  // The badge gets what usable() makes of the run's count and the stored stock, so it can show a
  // number other than n.
  setPropBadge(tag, props().usable(prop, stock, isTutorialRunning()));
}

void TWGameUI::setMagicStarCount(int n) { setCount(GameRun::Prop::MagicStar, n); }

void TWGameUI::setBombCount(int n) { setCount(GameRun::Prop::Bomb, n); }

void TWGameUI::setBrushCount(int n) { setCount(GameRun::Prop::Brush, n); }

// Does not write the stored stock. The badge is redrawn from the stock as saved at that moment, so
// a caller that lowers the stock has to save it before calling this.
void TWGameUI::spendProp(GameRun::Prop prop) {
  if (!props().use(prop)) {
    log("TWGameUI: prop %d used with none left this game; its count stays 0",
        static_cast<int>(prop));
  }
  // Writes the count back unchanged, for the sake of the badge redraw in setCount().
  setCount(prop, props().count(prop));
}

MenuItemSprite* TWGameUI::makePropButton(const char* frame, int tag, int count,
                                         void (TWGameUI::*handler)(Ref*)) {
  MenuItemSprite* button = MenuItemSprite::create(frameSprite(frame), frameSprite(frame),
                                                  [this, handler](Ref* s) { (this->*handler)(s); });
  // Has to come before setPropBadge() below, which finds the button by its tag in the menu. The
  // depth is the number of items so far, so later buttons lie above earlier ones.
  menu->addChild(button, static_cast<int>(menu->getChildrenCount()), tag);
  const Size size = button->getContentSize();
  Sprite* badge = frameSprite("ui_game_prop_num_bg.png");
  badge->setPosition(10.0f, size.height - 10.0f);
  button->addChild(badge, 1, kTagBadge);
  if (numLabel* label = numLabel::create(PackSheets::kNum.texture, "num1_")) {
    label->setPos(badge->getPosition());
    button->addChild(label, 2, kTagBadgeLabel);
  }
  setPropBadge(tag, count);
  return button;
}

numLabel* TWGameUI::getPropBadge(int buttonTag) const {
  Node* button = menu ? menu->getChildByTag(buttonTag) : nullptr;
  return button ? dynamic_cast<numLabel*>(button->getChildByTag(kTagBadgeLabel)) : nullptr;
}

void TWGameUI::setPropBadge(int buttonTag, int n) {
  numLabel* label = getPropBadge(buttonTag);
  if (!label) return;
  // Set before the width is measured below, as the badge must fit the new number. Negative counts
  // show as 0.
  label->setNum(std::max(0, n));
  // A count of two digits (a continued game may hold more than five) widens
  // its badge instead of running over its edge.
  Node* button = label->getParent();
  Node* badge = button ? button->getChildByTag(kTagBadge) : nullptr;
  const float badgeW = badge ? badge->getContentSize().width : 0.0f;
  // Stretches sideways only and never below the natural width. With a badge 30 wide, a number 34
  // wide gives (34 + 8) / 30 = 1.4, while one 14 wide gives less than 1 and stays at 1. The test
  // on the width avoids dividing by zero when the picture is missing.
  if (badgeW > 0)
    badge->setScaleX(std::max(1.0f, (label->getNumContentSize().width + kBadgeRim) / badgeW));
}

bool TWGameUI::getIsUseBomb() const { return IsUseBomb; }
void TWGameUI::setIsUseBomb(bool on) { IsUseBomb = on; }
bool TWGameUI::getIsUseLuckyStar() const { return IsUseLuckyStar; }
void TWGameUI::setIsUseLuckyStar(bool on) { IsUseLuckyStar = on; }

// ---- Labels ---------------------------------------------------------------------

void TWGameUI::setScore(int score) {
  // Like the setters below, it passes over a label that init() could not build.
  if (scoreLabel) scoreLabel->setNum(score);
}
void TWGameUI::setGoal(int goal) {
  if (goalLabel) goalLabel->setNum(goal);
}
void TWGameUI::setLevel(int level) {
  if (levelLabel) levelLabel->setNum(level);
}
void TWGameUI::setBest(int best) {
  if (bestLabel) bestLabel->setNum(best);
}

std::string TWGameUI::expectedScoreText(const std::string& caption, int n) {
  char number[16];
  std::snprintf(number, sizeof number, "%d", n);
  // Counted and cut as code points, because cutting the UTF-8 bytes could split a character. The
  // cut takes from the end, where the number stands: a caption of 10 characters and the line break
  // leave room for 8 digits.
  std::u32string text = utf8ToUtf32(caption + "\n" + number);
  if (text.size() > static_cast<std::size_t>(kExpectedScoreMaxChars))
    text.resize(kExpectedScoreMaxChars);
  return utf32ToUtf8(text);
}

void TWGameUI::showExpectedScore(int n) {
  if (!expectedScoreLabel) return;
  expectedScoreLabel->setString(
      expectedScoreText(NormalConfig::getInstance()->stringFromKey("ExpectedScore"), n));
  expectedScoreLabel->setVisible(true);
}

void TWGameUI::hideExpectedScore() {
  if (expectedScoreLabel) expectedScoreLabel->setVisible(false);
}

// ---- Props ----------------------------------------------------------------------

void TWGameUI::disarmProps() {
  // Also called with nothing armed, as the pause button does without asking.
  IsUseBomb = false;
  IsUseLuckyStar = false;
  removeChildByTag(kTagPropClip);
  if (getChildByTag(TWUseLuckyStarLayer::kTag)) {
    removeChildByTag(TWUseLuckyStarLayer::kTag);
    if (TWChessLayer* chess = controller()->getChessLayer()) {
      if (TWBaseChess* star = chess->getChangeColorStar()) {
        // The star waiting for its new colour may be stopped in the middle of an action, so its
        // scale is put back to 1 before the board lets go of it.
        star->stopAllActions();
        star->setScale(1.0f);
        chess->setChangeColorStar(nullptr);
      }
    }
  }
}

bool TWGameUI::takesTouchWhileArmed(Vec2 world) const {
  // rect() is in the coordinates of the button's parent, so the touch is converted to that space
  // first. A detached or hidden button takes no touch.
  auto hits = [world](const MenuItemSprite* button) {
    if (!button || !button->getParent() || !button->isVisible()) return false;
    return button->rect().containsPoint(button->getParent()->convertToNodeSpace(world));
  };
  return hits(pauseButton) || (IsUseBomb && hits(bombButton)) ||
         (IsUseLuckyStar && hits(magicStarButton));
}

bool TWGameUI::boardTakesProps() const {
  TWChessLayer* chess = controller()->getChessLayer();
  return !chess || (chess->isTouchSwitchOn() && !chess->isBoardOver());
}

bool TWGameUI::acceptPropPress() const {
  if (!boardTakesProps()) {
    playSound("menu_sound2.mp3");
    return false;
  }
  // Answers for the board alone. The handlers check the count afterwards, so a press with no prop
  // left still makes this sound and then does nothing.
  playSound("menu_sound_1.mp3");
  return true;
}

void TWGameUI::useProp_brush_CallBack(Ref*) {
  if (!acceptPropPress()) return;
  int stored = readUserData({UserKey::PropNum, 3});
  if (!props().mayUse(GameRun::Prop::Brush, stored, isTutorialRunning())) return;
  // The tutorial game lends its props.
  if (!isTutorialRunning()) {
    --stored;
    // Charged here because the brush acts at once; the bomb and magic star handlers leave the
    // stock alone.
    saveUserData({UserKey::PropNum, 3}, stored);
  }
  props().use(GameRun::Prop::Brush);
  // Whichever runs out first limits the badge: with 5 left this game and 7 stored, one use leaves
  // 4 and 6 and shows 4; with 3 left and 2 stored it leaves 2 and 1 and shows 1.
  setPropBadge(kTagBrush, std::min(getBrushCount(), stored));
  if (TWChessLayer* chess = controller()->getChessLayer()) chess->brushUse_CallBack(nullptr);
}

void TWGameUI::useProp_bomb_CallBack(Ref*) {
  // Tested before the board is asked, so an armed bomb can be put back even while the board takes
  // no props.
  if (IsUseBomb) {
    playSound("menu_sound_1.mp3");
    disarmProps();
    return;
  }
  if (!acceptPropPress()) return;
  if (!props().mayUse(GameRun::Prop::Bomb, readUserData({UserKey::PropNum, 2}),
                      isTutorialRunning()))
    return;
  setIsUseBomb(true);
  if (TWGame* game = controller()->getGame()) game->TeachGuide_CallBack(nullptr);
  armProp("ui_game_bombHelp.png");
}

void TWGameUI::useProp_magicStar_CallBack(Ref*) {
  // Takes the same path as the bomb, with its own flag and stock slot 1.
  if (IsUseLuckyStar) {
    playSound("menu_sound_1.mp3");
    disarmProps();
    return;
  }
  if (!acceptPropPress()) return;
  if (!props().mayUse(GameRun::Prop::MagicStar, readUserData({UserKey::PropNum, 1}),
                      isTutorialRunning()))
    return;
  setIsUseLuckyStar(true);
  if (TWGame* game = controller()->getGame()) game->TeachGuide_CallBack(nullptr);
  armProp("ui_game_magicStarHelp.png");
}

void TWGameUI::armProp(const char* helpFrame) {
  // One dimming layer at a time; the board removes it when the prop is placed.
  if (getChildByTag(kTagPropClip)) return;
  // The dimming layer lets only the board through; the board removes it.
  Layer* clip = TWUsePropClipLayer::create();
  addChild(clip, kZPropClip, kTagPropClip);

  const Rect board = TWChessLayer::restingBoardFrame();
  Sprite* help = frameSprite(helpFrame);
  // Measured from the board's centre, so 0.55 of the height is just above the top edge: on a board
  // 640 high, 352 up, 32 past the edge.
  help->setPosition(board.origin.x, board.origin.y + 0.55f * board.size.height);
  help->setScale(0);
  // One round lasts 1.2 s. The growth from nothing is seen in the first round only; later ones
  // swell from 1 to 1.5 and settle back.
  help->runAction(
      RepeatForever::create(Sequence::create(EaseBackIn::create(ScaleTo::create(0.7f, 1.5f)),
                                             EaseBounceOut::create(ScaleTo::create(0.5f, 1.0f)))));
  // A child of the dimming layer, so the help picture goes when that layer is removed.
  clip->addChild(help, kZPropClip, kTagPropHelp);
}

void TWGameUI::pauseButton_CallBack(Ref*) {
  playSound("menu_sound_1.mp3");
  requestExternalCall("7");
  if (getChildByTag(kTagPauseUI)) return;
  // Built before anything is changed, so if it fails the game keeps running and an armed prop
  // stays armed.
  TWPauseUI* pauseUI = TWPauseUI::create();
  if (!pauseUI) {
    log("TWGameUI: the pause menu could not be built; the game goes on");
    return;
  }
  // An armed prop is put back: the pause menu covers the board it waits for.
  disarmProps();
  controller()->gamePause();
  addChild(pauseUI, kZPauseUI, kTagPauseUI);
}

Node* TWGameUI::backButton() { return pauseButton; }
