/*
 * Lets the player pick a colour for a star on the board or back out. initWithTarget() builds the
 * panel and its menu; a colour button hands itself to the board through the stored member-function
 * handler, while the close button, which Back also presses, ends the star mode and folds the layer
 * away. Both paths check the closing flag, so presses made during the fold have no effect.
 */
#include "board/TWUseLuckyStarLayer.h"

#include <cstdio>
#include <functional>

#include "board/TWBaseChess.h"
#include "board/TWChessLayer.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/EatTouchLayer.h"
#include "frame/NRVEatMenu.h"
#include "frame/PackSheets.h"
#include "frame/UserData.h"

TWUseLuckyStarLayer* TWUseLuckyStarLayer::create(TWChessLayer* target, Handler handler) {
  auto* layer = new TWUseLuckyStarLayer();
  return engine::autoreleasedIf(layer, layer->initWithTarget(target, handler));
}

bool TWUseLuckyStarLayer::initWithTarget(TWChessLayer* target_, Handler handler_) {
  if (!engine::Layer::init()) return false;
  target = target_;
  handler = handler_;
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kUiGame.plist);

  addChild(EatTouchLayer::create(), kZBlocker);

  panel = engine::Sprite::createWithSpriteFrameName("ui_game_prop_board.png");
  if (!panel) {
    engine::log("TWUseLuckyStarLayer: ui_game_prop_board.png missing; no colour chooser");
    return false;
  }
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Rect board = TWChessLayer::liveBoardBox();
  // The panel's centre lies a quarter of the board's height above its top edge: with midY 300 and
  // height 400 it is at 600, the edge being at 500. Horizontally it follows the window, not the
  // board.
  panel->setPosition(win.width / 2, board.midY() + 0.75f * board.size.height);
  // Only the vertical scale starts at 0, so the panel unfolds upwards and downwards from its
  // middle line.
  panel->setScaleY(0);
  panel->runAction(engine::ScaleTo::create(0.25f, 1.0f));
  addChild(panel);

  menu = NRVEatMenu::menuWithItem(nullptr);
  menu->setPosition(engine::Vec2(0, 0));
  // As a child of the panel, the menu scales with it, and the button positions below are in the
  // panel's coordinates.
  panel->addChild(menu);

  // Read once, so a later change of this value does not alter a chooser that is already open.
  const bool tutorial = UserData::getInstance()->getNewTeach() == 0;
  for (int colour = 1; colour <= kColourCount; ++colour) {
    // One picture serves as the pressed and the resting look.
    engine::Sprite* look =
        engine::Sprite::createWithSpriteFrameName(TWBaseChess::selectFrameName(colour));
    if (!look) look = engine::Sprite::create();
    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(look, look, [this](engine::Ref* sender) {
          if (closing || !target || !handler) return;
          std::invoke(handler, target, dynamic_cast<engine::Node*>(sender));
        });
    // Buttons stand 64 apart: colour 1 at x = 65, colour 5 at 65 + 64 * 4 = 321.
    button->setPosition(65.0f + 64.0f * static_cast<float>(colour - 1), 62.0f);
    button->setEnabled(!tutorial || colour == kTutorialColour);
    // The colour is both the depth and the tag; tags 1 to 5 leave 6 for the close button.
    menu->addChild(button, colour, colour);
    colourButtons[colour - 1] = button;
  }
  if (!tutorial) {
    engine::Sprite* look = engine::Sprite::createWithSpriteFrameName("ui_game_button_close.png");
    if (!look) look = engine::Sprite::create();
    closeButton = engine::MenuItemSprite::create(
        look, look, [this](engine::Ref* sender) { closelayerButton_CallBack(sender); });
    closeButton->setPosition(360.0f, 130.0f);
    menu->addChild(closeButton, kColourCount + 1, kTagCloseButton);
  }
  return true;
}

engine::MenuItemSprite* TWUseLuckyStarLayer::getColourButton(int colour) const {
  return colour >= 1 && colour <= kColourCount ? colourButtons[colour - 1] : nullptr;
}

void TWUseLuckyStarLayer::closelayerButton_CallBack(engine::Ref* sender) {
  (void)sender;
  if (closing) return;
  // Set before anything else, so a second press during the 0.15 s fold cannot put the star back
  // twice.
  closing = true;
  UserData::getInstance()->playSound("menu_sound_3.mp3");
  // The HUD's magic-star mode ends and its dimming layer goes.
  (target ? target->link() : gameSceneBoardLink()).magicStarPutBack();
  if (target) {
    // The star must be fetched and brought back to rest at scale 1 before the board's pointer to
    // it is cleared below.
    if (TWBaseChess* star = target->getChangeColorStar()) {
      star->stopAllActions();
      star->setScale(1.0f);
    }
    target->setChangeColorStar(nullptr);
  }
  runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.0f, 0.0f),
                                     engine::RemoveSelf::create()));
}

// Null during the fold as well, and pressAtCentre() ignores null.
engine::Node* TWUseLuckyStarLayer::backButton() { return closing ? nullptr : closeButton; }
