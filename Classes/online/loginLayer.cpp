/*
 * Shows the name entry over the running scene and stores the name the player confirms. init builds
 * the parts common to all openers, and openFor then adds the two buttons whose pictures and
 * actions depend on who opened it. Text is fitted while it is typed, then trimmed, checked and
 * fitted once more in confirm, which both confirm buttons share. The layer leaves the scene after
 * a successful save or when it is closed; a refused name or a failed save keeps it open.
 */
#include "online/loginLayer.h"

#include <climits>

#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EditBox.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/MessageBox.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "frame/EatTouchLayer.h"
#include "frame/GameHelpers.h"
#include "frame/NRVEatMenu.h"
#include "frame/PackSheets.h"
#include "frame/UserDataStore.h"
#include "online/PlayerName.h"
#include "online/TWRankLayer.h"

using namespace engine;

namespace {

// Shared by the edit field and the layer's own touch registration.
constexpr int kTouchPriority = INT_MIN;

}  // namespace

loginLayer* loginLayer::create() {
  loginLayer* layer = new loginLayer();
  return autoreleasedIf(layer, layer->init());
}

bool loginLayer::init() {
  if (!Layer::init()) return false;
  setName("login");
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kUiMain.plist);
  const Size win = Director::getInstance()->getWinSize();

  if (EatTouchLayer* blocker = EatTouchLayer::create()) addChild(blocker);
  if (LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, 190), win.width, win.height))
    addChild(veil);

  Sprite* panel = frameSprite("ui_main_prop_desc.png");
  panel->setPosition(0.5f * win.width, 0.5f * win.height);
  addChild(panel);

  Sprite* background = frameSprite("ui_main_login.png");
  // The field takes its size from its background picture.
  field = EditBox::create(background->getContentSize(), background);
  if (!field) return false;
  field->setTag(kFieldTag);
  field->setTouchPriority(kTouchPriority);
  field->setMaxLength(PlayerName::kMaxCharacters);
  field->setFont("Arial", 24);
  field->setFontColor(Color3B(0, 0, 0));
  // Clear of the field picture's rounded border (14-point corners, 3-point edge).
  field->setTextInset(kFieldTextInset);
  field->setPlaceHolder("Input the Name");
  field->setText("");
  field->setInputMode(EditBox::InputMode::SingleLine);
  field->setReturnType(EditBox::KeyboardReturnType::Done);
  field->setDelegate(this);
  field->setPosition(panel->getPosition());
  addChild(field, 1);

  // Left empty here; openFor adds the buttons, because they differ by opener.
  menu = NRVEatMenu::createWithArray({});
  if (!menu) return false;
  menu->setPosition(0, 0);
  addChild(menu);

  setTouchEnabled(true);
  return true;
}

// HeroStart gets the no/yes pictures, the other openers back/enter. RankButton alone goes on to
// the best-score board after saving. Returns null, with nothing added to the scene, when the layer
// or a button cannot be made.
loginLayer* loginLayer::openFor(Opener opener) {
  Scene* scene = Director::getInstance()->getRunningScene();
  loginLayer* layer = scene ? create() : nullptr;
  if (!layer) {
    log("loginLayer: the name entry could not be built");
    return nullptr;
  }
  const Size win = Director::getInstance()->getWinSize();
  const bool hero = opener == Opener::HeroStart;
  MenuItemSprite* close = nullptr;
  {
    Sprite* picture = frameSprite(hero ? "ui_main_button_no.png" : "ui_main_button_back.png");
    close = MenuItemSprite::create(picture, picture,
                                   [layer](Ref* s) { layer->closeButton_CallBack(s); });
  }
  MenuItemSprite* confirm = nullptr;
  {
    Sprite* picture = frameSprite(hero ? "ui_main_button_yes.png" : "ui_main_button_enter.png");
    MenuItem::Callback onConfirm = [layer](Ref* s) { layer->saveButton_CallBack(s); };
    if (opener == Opener::RankButton)
      onConfirm = [layer](Ref* s) { layer->loginButton_CallBack(s); };
    confirm = MenuItemSprite::create(picture, picture, onConfirm);
  }
  if (!close || !confirm) {
    log("loginLayer: the name entry's buttons could not be built");
    return nullptr;
  }
  // Each centre is 0.8 of its button's width from the middle. On a screen 640 wide with buttons
  // 100 wide they stand at 240 and 400, leaving a gap of 60 between them.
  close->setPosition(0.5f * win.width - 0.8f * close->getContentSize().width, 0.3f * win.height);
  confirm->setPosition(0.5f * win.width + 0.8f * confirm->getContentSize().width,
                       0.3f * win.height);
  layer->getMenu()->addChild(close, 0, kTagCloseButton);
  layer->getMenu()->addChild(confirm, 0, kTagConfirmButton);

  // Except from the rank button, the entry stays at scale 0 for 0.25 s and then grows to full size
  // in 0.2 s. The scale is set before the layer joins the scene, so it never flashes up full size.
  if (opener != Opener::RankButton) {
    layer->setScale(0);
    layer->runAction(Sequence::create(DelayTime::create(0.25f), ScaleTo::create(0.2f, 1.0f)));
  }
  scene->addChild(layer, kZOrder);
  return layer;
}

void loginLayer::onEnter() {
  Layer::onEnter();
  // Editing starts here rather than in init, so that the layer is already in the scene.
  if (field) field->beginEditing();
}

void loginLayer::registerWithTouchDispatcher() {
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// Claims every touch, wherever it falls, so the layer does not depend on hitting one of its
// pictures.
bool loginLayer::touchBegan(Touch*) { return true; }

// True only when the name is stored and the layer has left its parent. That removal can drop the
// last reference, so a caller must hold one of its own, as both button callbacks do.
bool loginLayer::confirm() {
  // Spaces at either end are no part of a name.
  const std::string text = PlayerName::trimmed(field ? field->getText() : std::string());
  switch (PlayerName::check(text)) {
    case PlayerName::Verdict::Empty:
      messageBox("The name not null！~", "Alert");
      return false;
    case PlayerName::Verdict::ControlCharacter:
    case PlayerName::Verdict::NotUtf8:
      log("loginLayer: the name holds control characters or bytes that are not UTF-8; refused");
      messageBox("The name cannot hold control characters", "Alert");
      return false;
    case PlayerName::Verdict::Accepted:
      break;
  }
  // Judged first and shortened second: the check sees the whole trimmed text, and what is stored
  // may be shorter than what was typed.
  const std::string name = PlayerName::fit(text);
  if (name != text) log("loginLayer: the name was cut to %zu bytes", name.size());
  {
    // The flag without the name would never offer the entry again.
    UserDataTransaction both;
    saveUserData(UserKey::NameEntered, 1);
    saveUserData_String(UserKey::PlayerName, name.c_str());
    if (!both.commit()) {
      log("loginLayer: the name was not stored; the entry stays open");
      return false;
    }
  }
  removeFromParent();
  return true;
}

void loginLayer::saveButton_CallBack(Ref*) {
  // The button being pressed belongs to this layer, so without this reference the removal inside
  // confirm could destroy both while their code is still running.
  RefPtr<loginLayer> keep(this);
  confirm();
}

void loginLayer::loginButton_CallBack(Ref*) {
  RefPtr<loginLayer> keep(this);
  // The order matters: the board reads the stored name while it is being built, so the save has to
  // be complete by then. A refused or unsaved name opens no board.
  if (confirm()) TWRankLayer::openOnRunningScene();
}

void loginLayer::closeButton_CallBack(Ref*) {
  RefPtr<loginLayer> keep(this);
  // Leaves without saving: the typed text is dropped and the NameEntered flag stays as it was.
  removeFromParent();
}

void loginLayer::editBoxEditingDidBegin(EditBox*) {}

void loginLayer::editBoxEditingDidEnd(EditBox*) {}

void loginLayer::editBoxTextChanged(EditBox* box, const std::string& text) {
  if (!box) return;
  const std::string fitting = PlayerName::fit(text);
  // Writes back only when something was cut, so ordinary typing does not reset the field.
  if (fitting != text) box->setText(fitting);
}

void loginLayer::editBoxReturn(EditBox*) {}

// Found by tag, since the menu also holds the confirm button; null until openFor has added the
// close button.
Node* loginLayer::backButton() { return menu ? menu->getChildByTag(kTagCloseButton) : nullptr; }
