/*
 * Lays a modal menu over the game and turns its two buttons into either a resume or a confirmed
 * exit. init stacks the touch blocker and veil at the bottom, then the panel with its scrolling
 * help, then the buttons, all placed from the panel's position and size. Continuing resumes the
 * game through the controller and shrinks the layer away. Leaving goes through a tagged dialog,
 * whose yes button saves the board before the scene changes and whose no button only removes the
 * dialog.
 */
#include "session/TWPauseUI.h"

#include <climits>

#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/ScrollView.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "frame/AlertDialog.h"
#include "frame/EatTouchLayer.h"
#include "frame/GameHelpers.h"
#include "frame/GamePanelLayout.h"
#include "frame/NRVEatMenu.h"
#include "frame/PackSheets.h"
#include "frame/UserData.h"
#include "online/NormalConfig.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"

using namespace engine;

namespace {

// A button of the pause menu; a plain one with its word when the sheet lost
// its frame, so that the player can still leave or go on.
Sprite* buttonSprite(const char* name, const char* word) {
  if (Sprite* s = Sprite::createWithSpriteFrameName(name)) return s;
  log("TWPauseUI: button frame %s missing; a plain button stands in", name);
  return plainSprite(Size(160, 70), Color4B(87, 26, 19, 255), word, Color3B(255, 229, 166));
}

// Gives an empty sprite when the file is missing, so callers can use the result without a null
// check.
Sprite* pictureSprite(const char* file) {
  Sprite* s = Sprite::create(file);
  return s ? s : Sprite::create();
}

constexpr int kScrollTouchPriority = INT_MIN + 1;

}  // namespace

TWPauseUI* TWPauseUI::create() {
  TWPauseUI* layer = new TWPauseUI();
  return autoreleasedIf(layer, layer->init());
}

TWPauseUI::~TWPauseUI() = default;

bool TWPauseUI::init() {
  if (!Layer::init()) return false;
  setName("pause");
  const Size win = Director::getInstance()->getWinSize();
  const float W = win.width;
  const float H = win.height;
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kUiGame.plist);

  // Both go in at z-order 0, under the panel at 1 and the buttons at 2.
  if (EatTouchLayer* eat = EatTouchLayer::create()) addChild(eat);
  if (LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, kVeilOpacity))) addChild(veil);

  batch = SpriteBatchNode::create(PackSheets::kUiGame.texture, 29);
  if (batch) addChild(batch, 1);

  Sprite* panel = pictureSprite(GamePanelLayout::kPicture);
  panel->setPosition(0.5f * W, 0.57f * H);
  addChild(panel, 1);
  const Size panelSize = panel->getContentSize();

  Sprite* title = frameSprite("ui_game_pauseTitle.png");
  // The centre sits 0.6 of the title's height above the panel's top edge, leaving a gap of a
  // tenth: a title 50 high has its lower edge 5 points above the panel.
  title->setPosition(0.5f * W, panel->getPositionY() + 0.5f * panelSize.height +
                                   0.6f * title->getContentSize().height);
  // Without a batch or a texture the title is added to the layer itself, at the batch's z-order of
  // 1, so it is drawn over the veil either way.
  if (batch && title->getTexture()) {
    batch->addChild(title);
  } else {
    addChild(title, 1);
  }

  // The view clips the scrolled picture: it covers the panel's inside only
  // (the main menu's help page's panel, the same picture), so no line is ever
  // drawn over the gold frame or its corner studs.
  const Rect inside = GamePanelLayout::inside(panelSize);
  // Must be set before getContainerLayer runs in the next statement, which centres the help
  // picture by this width.
  scrollViewSize = inside.size;
  scrollView = ScrollView::create(scrollViewSize, getContainerLayer());
  if (scrollView) {
    // The origin is in the panel's own coordinates, which fits because the view becomes the
    // panel's child.
    scrollView->setPosition(inside.origin);
    scrollView->setDirection(ScrollView::Direction::Vertical);
    scrollView->setTouchPriority(kScrollTouchPriority);
    scrollView->setTouchEnabled(true);
    scrollView->setDelegate(this);
    const Size content = scrollView->getContainer()->getContentSize();
    // Offset 0 would show the bottom of the picture, so this starts at its top: a view 400 high
    // with content 900 high gets -500.
    scrollView->setContentOffset(Vec2(0, scrollViewSize.height - content.height));
    panel->addChild(scrollView);
  }

  // The normal and the pressed look need a sprite each, since a node can have only one parent.
  MenuItemSprite* mainButton =
      MenuItemSprite::create(buttonSprite("ui_game_button_main.png", "Menu"),
                             buttonSprite("ui_game_button_main.png", "Menu"),
                             [this](Ref* s) { backMainButton_CallBack(s); });
  MenuItemSprite* continueButton =
      MenuItemSprite::create(buttonSprite("ui_game_button_continue.png", "Go on"),
                             buttonSprite("ui_game_button_continue.png", "Go on"),
                             [this](Ref* s) { continueButton_CallBack(s); });
  // Both buttons share this height, with their centres 0.6 of the main button's height below the
  // panel's lower edge.
  const float buttonY =
      panel->getPositionY() - 0.5f * panelSize.height - 0.6f * mainButton->getContentSize().height;
  // The main button lines up with the panel's left edge, the continue button with its right edge.
  mainButton->setPosition(
      panel->getPositionX() - 0.5f * panelSize.width + 0.5f * mainButton->getContentSize().width,
      buttonY);
  continueButton->setPosition(panel->getPositionX() + 0.5f * panelSize.width -
                                  0.5f * continueButton->getContentSize().width,
                              buttonY);
  mainButton->setTag(kTagMainButton);
  // backButton finds the continue button by this tag.
  continueButton->setTag(kTagContinueButton);
  // The null pointer ends the variable argument list and must stay last.
  menu = NRVEatMenu::menuWithItems(mainButton, continueButton, nullptr);
  // Without its buttons the menu could not be left, so this fails init, while a missing scroll
  // view is tolerated.
  if (!menu) return false;
  // The button positions are worked out in layer coordinates, so the menu must sit at the origin.
  menu->setPosition(0, 0);
  addChild(menu, 2);
  return true;
}

// Call only once scrollViewSize is set.
Layer* TWPauseUI::getContainerLayer() {
  Layer* container = Layer::create();
  Sprite* help = pictureSprite("ui_game_help.png");
  const Size picture = help->getContentSize();
  container->setContentSize(Size(picture.width, picture.height + 20.0f));
  // Centred on the view, not on the container, so a picture wider than the view is cut equally on
  // both sides. A picture 880 high gets a container of 900 and its centre at 450, leaving 10
  // points at each end.
  help->setPosition(0.5f * scrollViewSize.width, 0.5f * picture.height + 10.0f);
  container->addChild(help);
  return container;
}

void TWPauseUI::scrollViewDidScroll(ScrollView*) {}

void TWPauseUI::scrollViewDidZoom(ScrollView*) {}

void TWPauseUI::continueButton_CallBack(Ref*) {
  playSound("menu_sound_1.mp3");
  TWGameController::getInstance()->gameResume();
  // The layer lives on for the 0.1 s of shrinking; with the menu disabled, a second tap in that
  // time cannot resume the game again.
  if (menu) menu->setEnabled(false);
  runAction(Sequence::create(ScaleTo::create(0.1f, 0.0f), RemoveSelf::create()));
}

void TWPauseUI::backMainButton_CallBack(Ref*) {
  playSound("menu_sound_3.mp3");
  // A dialog that is already up is kept, so repeated taps do not stack dialogs; only the sound
  // plays again.
  if (getChildByTag(kTagAlert)) return;
  AlertDialog* dialog = AlertDialog::create(
      this, "ui_alert.png", NormalConfig::getInstance()->stringFromKey("warning_desc2"),
      "ui_game_button_yes.png", "ui_game_button_no.png", &TWPauseUI::enterAlertButton_CallBack,
      &TWPauseUI::cancelAlertButton_CallBack);
  if (!dialog) {
    log("TWPauseUI: the leave dialog could not be built");
    return;
  }
  dialog->setKind("leaveGame");
  // Z-order 5 puts the dialog over the buttons at 2, and the tag is what the check above and the
  // cancel button look for.
  addChild(dialog, kZAlert, kTagAlert);
}

void TWPauseUI::enterAlertButton_CallBack(Ref*) {
  playSound("menu_sound_1.mp3");
  // The board is saved before the scene change, while the controller can still reach the game;
  // without a game the save is skipped and the scene changes all the same.
  if (TWGame* game = TWGameController::getInstance()->getGame()) game->writeSaveStarInfo();
  changeSceneByTag(1);
}

void TWPauseUI::cancelAlertButton_CallBack(Ref*) {
  playSound("menu_sound_3.mp3");
  // Once the tagged dialog is gone, backMainButton_CallBack can open a new one. The game stays
  // paused and the pause menu stays up.
  removeChildByTag(kTagAlert);
}

// Null when there is no menu, so callers must check.
Node* TWPauseUI::backButton() { return menu ? menu->getChildByTag(kTagContinueButton) : nullptr; }
