/*
 * Builds a two-button question or a short-lived toast on a shared base. Both init() overloads go
 * through initCommon(), which lays down the veil, touch blocker, background and label; the
 * question's version then places its buttons against that background. Afterwards a null menu marks
 * a toast, and backPressed() and backButton() depend on this. When a part cannot be made, init()
 * returns false and create() passes that result to autoreleasedIf().
 */
#include "frame/AlertDialog.h"

#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TouchDispatcher.h"
#include "frame/EatTouchLayer.h"
#include "frame/GameHelpers.h"
#include "frame/NRVEatMenu.h"

namespace {
const engine::Color3B kTextColor(87, 26, 19);
const engine::Color3B kStrokeColor(255, 229, 166);
// The sizes of the shipped pictures, kept by the plain shapes that stand in
// for them, so that a dialog looks and sits the same without them.
const engine::Size kPlainBackground(480, 260);
const engine::Size kPlainButton(160, 70);

// A button's picture, or a plain box with a word when its frame is missing
// (a damaged sprite sheet must not take away the way out of a dialog).
engine::Sprite* buttonImage(const std::string& frame, const char* word) {
  // This class loads no sprite sheet, so callers must have the button frames in the cache
  // beforehand or the plain box appears.
  if (engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(frame)) return image;
  engine::log("AlertDialog: button frame %s missing; a plain button stands in", frame.c_str());
  return plainSprite(kPlainButton, engine::Color4B(kTextColor.r, kTextColor.g, kTextColor.b, 255),
                     word, kStrokeColor);
}
}  // namespace

AlertDialog* AlertDialog::create(const std::string& backgroundFile, const std::string& message,
                                 const std::string& firstButtonFrame,
                                 const std::string& secondButtonFrame, Callback first,
                                 Callback second) {
  auto* dialog = new AlertDialog();
  return engine::autoreleasedIf(
      dialog, dialog->init(backgroundFile, message, firstButtonFrame, secondButtonFrame,
                           std::move(first), std::move(second)));
}

AlertDialog* AlertDialog::create(const std::string& backgroundFile, const std::string& message) {
  auto* dialog = new AlertDialog();
  return engine::autoreleasedIf(dialog, dialog->init(backgroundFile, message));
}

AlertDialog* AlertDialog::showToast(engine::Node* parent, const std::string& message,
                                    const std::string& backgroundFile) {
  if (!parent) return nullptr;
  AlertDialog* toast = create(backgroundFile, message);
  if (!toast) return nullptr;
  parent->addChild(toast, kZOrder, kTag);
  // Set in the same call that adds the toast, so it is not drawn at full size before it unfolds.
  toast->setScale(0);
  toast->runAction(
      engine::Sequence::create(engine::ScaleTo::create(0.2f, 1), engine::DelayTime::create(2),
                               engine::ScaleTo::create(0.2f, 1, 0), engine::RemoveSelf::create()));
  return toast;
}

// Builds the parts common to both kinds and returns false at the first one that cannot be made.
// The buttons are left to the caller, because their places depend on the background's final size.
bool AlertDialog::initCommon(engine::Color4B veil, const std::string& backgroundFile,
                             const std::string& message, bool withButtons) {
  if (!engine::LayerColor::initWithColor(veil)) return false;
  // The parameter hides the member of the same name, hence the explicit this.
  this->message = message;
  addChild(EatTouchLayer::create());

  if (withButtons) {
    menu = NRVEatMenu::menuWithItem(nullptr);
    if (!menu) return false;
    // With the menu at the origin, button positions share the dialog's coordinates with the
    // background, which init() uses to line them up.
    menu->setPosition(engine::Vec2(0, 0));
    addChild(menu);
  }

  background = engine::Sprite::create(backgroundFile);
  if (!background) {
    engine::log("AlertDialog: picture %s missing; a plain box stands in", backgroundFile.c_str());
    background = plainSprite(kPlainBackground,
                             engine::Color4B(kStrokeColor.r, kStrokeColor.g, kStrokeColor.b, 255));
  }
  if (!background) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  background->setPosition(engine::Vec2(win.width / 2, win.height / 2));
  addChild(background);

  // The text box takes 90% of the picture each way, leaving a 5% margin on every side: the plain
  // 480 by 260 background gives 432 by 234.
  const engine::Size box = background->getContentSize() * 0.9f;
  engine::LabelTTF* label = engine::LabelTTF::create(
      message, "Arial", withButtons ? 24 : 26, box,
      withButtons ? engine::TextHAlignment::Left : engine::TextHAlignment::Center,
      engine::TextVAlignment::Center);
  if (!label) return false;
  label->setFontFillColor(kTextColor);
  label->enableShadow(engine::Size(1, 1), 170, -5);
  label->enableStroke(kStrokeColor, 0.5f);
  const engine::Size bg = background->getContentSize();
  // The label is the background's child, so its centre is half the background's own size, not a
  // window position.
  label->setPosition(engine::Vec2(bg.width * 0.5f, bg.height * 0.5f));
  background->addChild(label);

  setTouchEnabled(true);
  return true;
}

bool AlertDialog::init(const std::string& backgroundFile, const std::string& message,
                       const std::string& firstButtonFrame, const std::string& secondButtonFrame,
                       Callback first, Callback second) {
  if (!initCommon(engine::Color4B(10, 10, 10, 190), backgroundFile, message, true)) return false;

  engine::Sprite* firstImage = buttonImage(firstButtonFrame, "Yes");
  engine::Sprite* secondImage = buttonImage(secondButtonFrame, "No");
  if (!firstImage || !secondImage) return false;
  engine::MenuItemSprite* firstButton =
      engine::MenuItemSprite::create(firstImage, firstImage, std::move(first));
  engine::MenuItemSprite* secondButton =
      engine::MenuItemSprite::create(secondImage, secondImage, std::move(second));
  if (!firstButton || !secondButton) return false;

  const engine::Vec2 b = background->getPosition();
  const engine::Size bs = background->getContentSize();
  const engine::Size fs = firstButton->getContentSize();
  const engine::Size ss = secondButton->getContentSize();
  // Just below the background's bottom edge; "no" flush left, "yes" flush right.
  secondButton->setPosition(
      engine::Vec2(b.x - bs.width / 2 + ss.width / 2, b.y - bs.height / 2 - 0.7f * ss.height));
  // A centre 0.7 of the height below the edge leaves a gap of 0.2: a button 70 high is centred 49
  // below, its top 14 below. With a 480 wide background centred at x = 400 and buttons 160 wide,
  // this one lands at 400 + 240 - 80 = 560 and the other at 240.
  firstButton->setPosition(
      engine::Vec2(b.x + bs.width / 2 - fs.width / 2, b.y - bs.height / 2 - 0.7f * fs.height));
  menu->addChild(firstButton, 0, kTagFirstButton);
  menu->addChild(secondButton, 0, kTagSecondButton);
  return true;
}

// The veil is fully transparent here, but the layer still claims touches, so play beneath a toast
// is held up until it goes.
bool AlertDialog::init(const std::string& backgroundFile, const std::string& message) {
  return initCommon(engine::Color4B(255, 255, 255, 0), backgroundFile, message, false);
}

void AlertDialog::backPressed() {
  if (menu) {
    // The base version presses backButton() like a finger, so the second button's own callback
    // runs and decides what closes.
    BackHandler::backPressed();
    return;
  }
  // Cancels the rest of the show sequence, including its pending RemoveSelf, as the toast is
  // removed directly. pressBack() holds a reference during this call, so the removal does not
  // destroy the object while it is still running.
  stopAllActions();
  removeFromParent();
}

engine::Node* AlertDialog::backButton() {
  // Looked up by tag, so the second button must keep kTagSecondButton for Back to find it.
  return menu ? menu->getChildByTag(kTagSecondButton) : nullptr;
}

bool AlertDialog::touchBegan(engine::Touch* touch) {
  (void)touch;
  // Claims the touch wherever it lands; the empty handlers below then let its later movement and
  // release come to nothing.
  return true;
}

void AlertDialog::touchMoved(engine::Touch* touch) { (void)touch; }
void AlertDialog::touchEnded(engine::Touch* touch) { (void)touch; }

void AlertDialog::registerWithTouchDispatcher() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority,
                                                                             true);
}
