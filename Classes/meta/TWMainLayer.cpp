/*
 * Builds the main menu and carries out what its buttons ask for. The logo drops in, the buttons
 * and the hero pop up one after another, and each press opens a screen, flips a switch or moves on
 * to the game. Screens that slide in sideways replace this layer, which removes itself; those that
 * come from below leave it waiting above the window until returnFromSlideUp. The menu's enabled
 * state is the shared gate: every departure turns it off, which stops further presses and the Back
 * key. The sound and music settings stay in UserData, and the pictures are matched to them on
 * every update.
 */
#include "meta/TWMainLayer.h"

#include <cstdio>
#include <string>

#include "battle/TWBaseRole.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/Hide.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "frame/AlertDialog.h"
#include "frame/GameHelpers.h"
#include "frame/NRVMenu.h"
#include "frame/PackSheets.h"
#include "frame/RandomValue.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "frame/numLabel.h"
#include "meta/TWHelpLayer.h"
#include "meta/TWMain.h"
#include "meta/TWMainController.h"
#include "meta/TWMissionLayer.h"
#include "meta/TWPropLayer.h"
#include "meta/TWRoleSelectLayer.h"
#include "online/ExternalCall.h"
#include "online/NormalConfig.h"
#include "online/NormalCrossTool.h"
#include "online/TWRankLayer.h"
#include "online/loginLayer.h"
#include "rules/MissionRules.h"

using namespace engine;

namespace {

constexpr const char* kSoundOn = "ui_main_button_sound.png";
constexpr const char* kSoundOff = "ui_main_button_sound_off.png";
constexpr const char* kMusicOn = "ui_main_button_music.png";
constexpr const char* kMusicOff = "ui_main_button_music_off.png";

// A button drawn by one picture, pressed or not.
MenuItemSprite* button(Sprite* picture, MenuItem::Callback callback) {
  return MenuItemSprite::create(picture, picture, std::move(callback));
}

// A frame missing from the cache counts as not shown, so callers that would set it have to check
// for it themselves, as showSwitches does.
bool showsFrame(const Sprite* picture, const char* frameName) {
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  if (!picture || !cache->hasSpriteFrame(frameName)) return false;
  return picture->isFrameDisplayed(cache->spriteFrameByName(frameName));
}

// One of the two background tunes, drawn the same way wherever music starts.
std::string freshMenuMusic() {
  char name[32];
  std::snprintf(name, sizeof name, "music_%d.mp3", static_cast<int>(RANDOMVALUE(1, 3)));
  return name;
}

// The best-score board opens over the main menu: its title goes under the
// main scene's top bars, the menu moves up and away while it is up and comes
// back with it.
[[maybe_unused]] const bool rankBackdropInstalled = [] {
  // This runs during static initialisation, before any scene exists, so the hooks capture nothing
  // and look up the live scene or menu each time they are called. Installing them from here lets
  // the board move the menu without knowing its class.
  TWRankLayer::Backdrop b;
  b.topBarsBottom = [](float& bottom) {
    // With no main scene up, bottom keeps the caller's value and false is returned.
    const TWMain* scene = TWMainController::getInstance()->mainScene;
    if (scene) bottom = scene->getTopBarsBottom();
    return scene != nullptr;
  };
  b.slideAway = [] {
    TWMainLayer* mainMenu = TWMainController::getInstance()->mainLayer;
    if (!mainMenu) return;
    // The same move as in slideUpTo. Stopping the layer's earlier actions first keeps two moves
    // from pulling at its position together.
    if (NRVMenu* buttons = mainMenu->getMenu()) buttons->setEnabled(false);
    mainMenu->stopAllActions();
    mainMenu->runAction(MoveTo::create(0.5f, Vec2(0, winSize().height)));
  };
  b.comeBack = [] {
    if (TWMainLayer* mainMenu = TWMainController::getInstance()->mainLayer)
      mainMenu->returnFromSlideUp();
  };
  TWRankLayer::setBackdrop(std::move(b));
  return true;
}();

}  // namespace

TWMainLayer* TWMainLayer::create() {
  TWMainLayer* l = new TWMainLayer();
  return autoreleasedIf(l, l->init());
}

bool TWMainLayer::init() {
  if (!Layer::init()) return false;
  setName("main");
  TWMainController::getInstance()->mainLayer = this;

  batch = SpriteBatchNode::create(PackSheets::kUiMain.texture, 29);
  if (batch) addChild(batch);
  // The menu starts empty and addButtons fills it. Without it init fails, because the slides and
  // the button handlers use the pointer unchecked.
  menu = NRVMenu::createWithArray({});
  if (!menu) return false;
  menu->setPosition(0, 0);
  addChild(menu);

  const bool hasSave = readUserDataRaw(UserKey::IsSave) == 1;
  // addButtons has to run before addHeroFigure: it returns the x of the hero button and sets
  // heroFeet, the height at which the figure stands.
  const float heroX = addButtons(hasSave);
  settingsOpen = false;

  int hero = readUserData(UserKey::SelRole);
  if (hero < 1 || hero > 8) {
    // A damaged store: the first hero, which every player owns, stands in;
    // the stored value is left for the hero screen to replace.
    log("TWMainLayer: stored hero %d is not one of 1..8; hero 1 is shown", hero);
    hero = 1;
  }
  // The hero is lent before the figure is built because addHeroFigure asks UserData which hero to
  // draw, not this function's variable.
  UserData::getInstance()->lendHero(hero);
  addHeroFigure(heroX);

  setKeypadEnabled(true);
  // The switches' pictures follow the switches however they change (the
  // buttons here, the host's mute key, a script).
  scheduleUpdate();
  requestExternalCall("1");
  return true;
}

void TWMainLayer::update(float) { showSwitches(); }

void TWMainLayer::showSwitches() {
  // The settings are read afresh on each call, and a picture is touched only when it differs from
  // its setting, so running this every frame costs little more than the comparison.
  const UserData* user = UserData::getInstance();
  const char* sound = user->getSoundOff() != 0 ? kSoundOff : kSoundOn;
  const char* music = user->getMusicOff() != 0 ? kMusicOff : kMusicOn;
  // A frame the pack lost is not asked for again every frame.
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  if (soundPicture && cache->hasSpriteFrame(sound) && !showsFrame(soundPicture, sound))
    soundPicture->setDisplayFrameName(sound);
  if (musicPicture && cache->hasSpriteFrame(music) && !showsFrame(musicPicture, music))
    musicPicture->setDisplayFrameName(music);
}

TWMainLayer::~TWMainLayer() {
  TWMainController* c = TWMainController::getInstance();
  // If another main menu has registered itself before this one is destroyed, its pointer must
  // survive.
  if (c->mainLayer == this) c->mainLayer = nullptr;
}

float TWMainLayer::addButtons(bool hasSave) {
  const Size win = winSize();
  const float W = win.width;
  const float H = win.height;

  Sprite* logo = frameSprite("ui_main_logo.png");
  const float logoH = logo->getContentSize().height;
  // The logo starts out of sight, its lower edge half a logo above the window. It waits 0.5
  // seconds and falls for 1 second, so it lands at 1.5 seconds, just when the first button begins
  // to pop in.
  logo->setPosition(0.5f * W, H + logoH);
  // A logo without a texture cannot be drawn by the batch, so it goes onto the layer.
  if (batch && logo->getTexture())
    batch->addChild(logo);
  else
    addChild(logo);
  logo->runAction(Sequence::create(DelayTime::create(0.5f), EaseBounceOut::create(MoveTo::create(
                                                                1.0f, Vec2(0.5f * W, 0.75f * H)))));

  // Start: the caption centred on the round button.
  Sprite* startBg = frameSprite("ui_main_button_bg.png");
  Sprite* caption = frameSprite("ui_main_start.png");
  // The caption is a child of the round picture and is placed in that picture's own coordinates,
  // so it moves and pulses with the button.
  caption->setPosition(0.5f * startBg->getContentSize().width,
                       0.5f * startBg->getContentSize().height);
  startBg->addChild(caption);
  MenuItemSprite* start = button(startBg, [this](Ref* s) { startGameButton_CallBack(s); });
  const Size startSize = start->getContentSize();
  // This counts from the logo's resting height, not from where it is now, above the window. With H
  // = 800, a logo 200 high and a button 100 high, y is 600 - 100 - 50 = 450, and the button's top
  // touches the logo's lower edge.
  const Vec2 startAt(0.5f * W, 0.75f * H - 0.5f * logoH - 0.5f * startSize.height);
  start->setPosition(startAt);
  menu->addChild(start);
  // Start pulses only when there is no saved game. The delays from here on grow by 0.1 second per
  // item, from 1.5 for Start to 2.2 for the hero.
  popIn(start, 1.5f, !hasSave);

  continueItem = button(frameSprite("ui_main_continue.png"),
                        [this](Ref* s) { continueGameButton_CallBack(s); });
  // The place is worked out even when the item stays hidden, because the missions button is hung
  // below it; the column looks the same with and without a saved game.
  const Vec2 continueAt = startAt - Vec2(0, continueItem->getContentSize().height);
  continueItem->setPosition(continueAt);
  continueItem->setVisible(hasSave);
  menu->addChild(continueItem);
  popIn(continueItem, 1.6f, false);

  missionItem = button(frameSprite("ui_main_button_mission1.png"),
                       [this](Ref* s) { missionButton_callBack(s); });
  const Size missionSize = missionItem->getContentSize();
  // A whole button's height and a gap under continue, so that the badge, at
  // the top of its pulse, stays off continue's caption.
  missionItem->setPosition(continueAt - Vec2(0, kMissionsBelowContinue * missionSize.height));
  menu->addChild(missionItem);
  popIn(missionItem, 1.7f, false);
  if (caculateIsRewardDaily()) {
    missionBadge = frameSprite("ui_main_prop_num_bg.png");
    // The badge sits near the button's upper right, at 70% of its width and 90% of its height.
    // Being the button's child, it pops in along with it.
    missionBadge->setPosition(0.7f * missionSize.width, 0.9f * missionSize.height);
    missionItem->addChild(missionBadge);
    // One beat lasts 1.45 seconds: 0.7 down to normal size and 0.75 up to 1.4 times. This scale is
    // the badge's own and multiplies with the button's.
    missionBadge->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.7f, 1.0f), ScaleTo::create(0.75f, 1.4f))));
    if (numLabel* one = numLabel::create(PackSheets::kNum.texture, "num1_")) {
      const Size b = missionBadge->getContentSize();
      one->setPos(Vec2(0.5f * b.width, 0.5f * b.height));
      // The number is a fixed 1 that says something is waiting; it is not a count of rewards.
      one->setNum(1);
      missionBadge->addChild(one);
    }
  }

  // The settings group: three buttons folded under the settings button.
  MenuItemSprite* settings = button(frameSprite("ui_main_button_exchange.png"),
                                    [this](Ref* s) { settingButton_CallBack(s); });
  const Size settingsSize = settings->getContentSize();
  const float rowY = 0.5f * settingsSize.height + kBottomRowLift;
  settings->setPosition(0.5f * settingsSize.width, rowY);
  // Level 2 puts the settings button above the folded three, at 1, 0 and -1, so they come out from
  // beneath it when the group opens.
  menu->addChild(settings, 2);
  popIn(settings, 1.8f, false);

  const UserData* user = UserData::getInstance();
  // Both sprites are kept as members because showSwitches later changes their frames in place; the
  // menu items built on them stay the same.
  soundPicture = frameSprite(user->getSoundOff() != 0 ? kSoundOff : kSoundOn);
  musicPicture = frameSprite(user->getMusicOff() != 0 ? kMusicOff : kMusicOn);
  struct Folded {
    Sprite* picture;
    MenuItem::Callback callback;
    int z;
  };
  const Folded folded[] = {
      {frameSprite("ui_main_button_help.png"), [this](Ref* s) { helpButton_CallBack(s); }, 1},
      {soundPicture, [this](Ref* s) { soundButton_CallBack(s); }, 0},
      {musicPicture, [this](Ref* s) { musicButton_CallBack(s); }, -1},
  };
  for (const Folded& f : folded) {
    MenuItemSprite* item = button(f.picture, f.callback);
    const Size s = item->getContentSize();
    // Folded items wait hidden at the bottom of the column. settingButton_CallBack computes this
    // same height as their rest position, so the two formulas must agree.
    item->setPosition(0.5f * s.width, 0.5f * s.height + kBottomRowLift);
    item->setVisible(false);
    menu->addChild(item, f.z);
    // The order of this list decides the order on screen: help opens into the lowest place, sound
    // above it and music at the top.
    settingItems.emplace_back(item);
  }

  MenuItemSprite* rank =
      button(frameSprite("ui_main_button_rank1.png"), [this](Ref* s) { rankButton_CallBack(s); });
  const Size rankSize = rank->getContentSize();
  // The step is 1.15 of the button's own width from centre to centre. With both buttons 80 wide,
  // settings is centred at 40 and rank at 132, which leaves a gap of 12 between them.
  rank->setPosition(settings->getPositionX() + 1.15f * rankSize.width,
                    0.5f * rankSize.height + kBottomRowLift);
  menu->addChild(rank);
  popIn(rank, 1.9f, false);

  MenuItemSprite* social = button(frameSprite("ui_main_button_social.png"),
                                  [this](Ref* s) { socialButton_CallBack(s); });
  const Size socialSize = social->getContentSize();
  social->setPosition(rank->getPositionX() + 1.15f * socialSize.width,
                      0.5f * socialSize.height + kBottomRowLift);
  menu->addChild(social);
  popIn(social, 2.0f, false);

  MenuItemSprite* change = button(frameSprite("ui_main_button_change.png"),
                                  [this](Ref* s) { changeRoleButton_CallBack(s); });
  const Size changeSize = change->getContentSize();
  change->setPosition(W - 0.5f * changeSize.width, 0.5f * changeSize.height + kBottomRowLift);
  menu->addChild(change);
  popIn(change, 2.1f, true);
  heroFeet = change->getPositionY() + kHeroAboveChange * changeSize.height;
  // The caller centres the hero on this x, above the button that changes heroes.
  return change->getPositionX();
}

void TWMainLayer::addHeroFigure(float x) {
  // If the figure cannot be built, the menu simply does without it.
  TWBaseRole* hero = TWBaseRole::create(UserData::getInstance()->getSelRole());
  if (!hero) return;
  // The hero stands on the HERO button, clear of it at the top of its pulse.
  hero->setPosition(x, heroFeet + 0.5f * hero->getContentSize().height);
  addChild(hero, -1);
  popIn(hero, 2.2f, false);
}

void TWMainLayer::popIn(Node* item, float delay, bool pulseAfter) {
  // Items start at scale 0 and end at 1, whatever scale they had before. The pulse is started by
  // the last step of the sequence, not beside it, since two actions setting the scale of one node
  // would fight over it.
  item->setScale(0);
  if (pulseAfter) {
    item->runAction(Sequence::create(
        DelayTime::create(delay), EaseBounceOut::create(ScaleTo::create(kPopInSeconds, 1.0f)),
        CallFuncN::create([this](Node* n) { menuItemAnimate_CallBack(n); })));
  } else {
    item->runAction(Sequence::create(DelayTime::create(delay),
                                     EaseBounceOut::create(ScaleTo::create(kPopInSeconds, 1.0f))));
  }
}

void TWMainLayer::menuItemAnimate_CallBack(Node* node) {
  if (!node) return;
  // One beat lasts 1.7 seconds: 1.2 growing to 1.2 times the size and 0.5 falling back. It repeats
  // until something stops the node's actions.
  node->runAction(
      RepeatForever::create(Sequence::create(EaseBackIn::create(ScaleTo::create(1.2f, 1.2f)),
                                             EaseBounceOut::create(ScaleTo::create(0.5f, 1.0f)))));
}

bool TWMainLayer::caculateIsRewardDaily() { return MissionRules::isRewardBadgeShown(); }

// These two tell what the player sees, not what UserData holds; the two can differ until the next
// showSwitches, or for good when a frame is missing.
bool TWMainLayer::isSoundPictureOff() const { return showsFrame(soundPicture, kSoundOff); }
bool TWMainLayer::isMusicPictureOff() const { return showsFrame(musicPicture, kMusicOff); }

// ---- Start and continue ------------------------------------------------------------

void TWMainLayer::startGameButton_CallBack(Ref*) {
  playSound("menu_sound_4.mp3");
  // No game without a name: the entry comes first, and the player presses
  // Start again. Should the entry not come up, Start does nothing more.
  if (readUserData_String(UserKey::PlayerName).empty()) {
    if (!openNameEntry(false)) log("TWMainLayer: no name and no name entry; no game starts");
    return;
  }
  // startNewGame wipes the saved game, so the player is asked first. The answer arrives in
  // enterNewGameButton_CallBack or cancelNewGameButton_CallBack, and nothing has been changed by
  // then.
  if (readUserDataRaw(UserKey::IsSave) == 1) {
    // A question already on screen is found by its tag, so pressing Start again does not stack a
    // second one.
    if (getChildByTag(AlertDialog::kTag)) return;
    AlertDialog* dialog = AlertDialog::create(
        this, "ui_alert.png", NormalConfig::getInstance()->stringFromKey("warning_desc1"),
        "ui_main_button_yes.png", "ui_main_button_no.png",
        &TWMainLayer::enterNewGameButton_CallBack, &TWMainLayer::cancelNewGameButton_CallBack);
    if (!dialog) {
      log("TWMainLayer: the new-game question could not be built; the saved game stays");
      return;
    }
    dialog->setKind("newGame");
    addChild(dialog, AlertDialog::kZOrder, AlertDialog::kTag);
    return;
  }
  playSound("menu_sound_4.mp3");
  startNewGame();
}

void TWMainLayer::enterNewGameButton_CallBack(Ref*) {
  removeChildByTag(AlertDialog::kTag);
  playSound("menu_sound_4.mp3");
  startNewGame();
}

void TWMainLayer::cancelNewGameButton_CallBack(Ref*) {
  playSound("menu_sound_3.mp3");
  removeChildByTag(AlertDialog::kTag);
}

void TWMainLayer::startNewGame() {
  // A new game always begins at level 1 with no score and forgets the saved
  // one; the three go to the store together or not at all.
  UserData::getInstance()->setStartMode(1);
  {
    UserDataTransaction resets;
    saveUserData(UserKey::Score, 0);
    saveUserData(UserKey::MissionLv, 1);
    saveUserData(UserKey::IsSave, 0);
    if (!resets.commit()) log("TWMainLayer: the new game's resets were not stored");
  }
  // The game does not begin here: the shop comes first, and openPropShop goes straight to the game
  // only when the shop cannot be built.
  openPropShop();
}

void TWMainLayer::continueGameButton_CallBack(Ref*) {
  playSound("menu_sound_4.mp3");
  // Mode 2 marks a continued game, as 1 marks a new one in startNewGame. It is set before the
  // scene change so that the next scene can already read it, and the saved score and level are
  // left alone.
  UserData::getInstance()->setStartMode(2);
  menu->setEnabled(false);
  changeSceneByTag(2);
}

// ---- The other buttons ---------------------------------------------------------------

void TWMainLayer::missionButton_callBack(Ref*) {
  playSound("menu_sound_1.mp3");
  openMissions();
}

void TWMainLayer::changeRoleButton_CallBack(Ref*) {
  playSound("menu_sound_1.mp3");
  openRoleSelect();
}

void TWMainLayer::helpButton_CallBack(Ref*) {
  playSound("menu_sound_1.mp3");
  if (TWHelpLayer* help = TWHelpLayer::create()) {
    slideUpTo(help);
  } else {
    log("TWMainLayer: the help pages could not be built");
  }
}

void TWMainLayer::rankButton_CallBack(Ref*) {
  playSound("menu_sound_1.mp3");
  // A player whose name has not been entered gets the name entry in place of the board; passing
  // true tells the entry that it was opened for the board.
  if (readUserData(UserKey::NameEntered) != 0) {
    openRank();
  } else if (!openNameEntry(true)) {
    log("TWMainLayer: the name entry could not be built");
  }
}

void TWMainLayer::socialButton_CallBack(Ref*) {
  // The share mission counts as soon as the player asks to share, before the
  // share itself; no click is played.
  MissionRules::markShareMissionDone();
  NormalCrossTool::getInstance()->callExternal(NormalCrossTool::kCodeShare);
}

void TWMainLayer::keyBackClicked() {
  // Only while the menu takes touches: not under a screen slid over it, nor
  // while it is leaving.
  if (!menu || !menu->isEnabled()) return;
  requestExternalCall("10");
}

// ---- The settings group ----------------------------------------------------------------

void TWMainLayer::settingButton_CallBack(Ref* sender) {
  auto* settings = dynamic_cast<MenuItemSprite*>(sender);
  if (!settings) return;
  settingsOpen = !settingsOpen;
  auto touchBack = [this](Node* n) { settingButtonTouch_CallBack(n); };
  // The button is disabled while it turns and released by touchBack after 0.25 seconds. Opening
  // takes the three items 0.2, 0.35 and 0.5 seconds, closing 0.15, 0.25 and 0.35, so a new press
  // can arrive while some are still moving.
  settings->setEnabled(false);
  settings->runAction(Sequence::create(RotateTo::create(0.25f, settingsOpen ? -90.0f : 0.0f),
                                       CallFuncN::create(touchBack)));
  for (size_t k = 0; k < settingItems.size(); ++k) {
    MenuItemSprite* item = settingItems[k].get();
    const float i = static_cast<float>(k + 1);
    const float h = item->getContentSize().height;
    const float x = item->getPositionX();
    // The targets are counted from this resting height and not from the item's current y, so a
    // fold broken off halfway still ends in the right place. With items 80 high they open to 92,
    // 184 and 276 above it.
    const float rest = 0.5f * h + kBottomRowLift;
    // A fold still on its way (the group pressed again before the last item
    // arrived) gives way to the new one.
    item->stopActionByTag(kFoldActionTag);
    item->setEnabled(false);
    Action* fold = nullptr;
    if (settingsOpen) {
      // A finished fold left the item hidden, so it must be shown before it moves out. On closing,
      // Hide comes after the move, which keeps the way back visible.
      item->setVisible(true);
      fold = Sequence::create(EaseBounceOut::create(MoveTo::create(0.2f + 0.15f * (i - 1),
                                                                   Vec2(x, rest + 1.15f * h * i))),
                              CallFuncN::create(touchBack));
    } else {
      fold = Sequence::create(MoveTo::create(0.15f + 0.1f * (i - 1), Vec2(x, rest)), Hide::create(),
                              CallFuncN::create(touchBack));
    }
    // The tag is how the next press finds and stops this fold without touching other actions of
    // the item.
    fold->setTag(kFoldActionTag);
    item->runAction(fold);
  }
}

// This flips the state rather than setting it, so every disabling must be followed by exactly one
// call. A fold that is stopped never makes its call; were it left to run beside the new one, the
// two calls would enable the item and then disable it again.
void TWMainLayer::settingButtonTouch_CallBack(Node* item) {
  if (auto* button = dynamic_cast<MenuItem*>(item)) button->setEnabled(!button->isEnabled());
}

void TWMainLayer::soundButton_CallBack(Ref*) {
  // The click still follows the old setting: switching off clicks, switching on is silent.
  playSound("menu_sound_1.mp3");
  UserData* user = UserData::getInstance();
  user->switchSound();
  // The picture changes with the press and does not wait for the next update.
  showSwitches();
}

void TWMainLayer::musicButton_CallBack(Ref*) {
  playSound("menu_sound_1.mp3");
  UserData* user = UserData::getInstance();
  user->switchMusic(freshMenuMusic().c_str());
  showSwitches();
}

// ---- Transitions -----------------------------------------------------------------------

void TWMainLayer::slideLeftTo(Node* next) {
  // This layer takes 1 second to leave and then removes itself, so a way back from the next screen
  // needs a newly built menu. The next screen waits 0.5 seconds to the right of the window and
  // arrives at 1.5. With no screen or no main scene, nothing moves and the menu stays usable.
  TWMain* scene = TWMainController::getInstance()->mainScene;
  if (!next || !scene) return;
  const Size win = winSize();
  menu->setEnabled(false);
  stopAllActions();
  runAction(Sequence::create(EaseBackIn::create(MoveTo::create(1.0f, Vec2(-win.width, 0))),
                             RemoveSelf::create()));
  next->setPosition(win.width, 0);
  // The next screen is added to the main scene and not to this layer, which would carry it off and
  // take it along when it is removed.
  scene->addChild(next, 1);
  next->runAction(Sequence::create(DelayTime::create(0.5f),
                                   EaseBackInOut::create(MoveTo::create(1.0f, Vec2(0, 0)))));
}

void TWMainLayer::slideUpTo(Node* next) {
  // Unlike slideLeftTo, this keeps the layer alive, parked one window height up with its menu
  // disabled. It is gone after 0.5 seconds, just as the next screen starts up from below.
  TWMain* scene = TWMainController::getInstance()->mainScene;
  if (!next || !scene) return;
  const Size win = winSize();
  menu->setEnabled(false);
  stopAllActions();
  runAction(MoveTo::create(0.5f, Vec2(0, win.height)));
  next->setPosition(0, -win.height);
  scene->addChild(next, 1);
  next->runAction(Sequence::create(DelayTime::create(0.5f),
                                   EaseBackInOut::create(MoveTo::create(1.0f, Vec2(0, 0)))));
}

void TWMainLayer::returnFromSlideUp() {
  // The menu takes presses at once, although the layer needs 0.5 + 1.5 = 2 seconds to settle. A
  // press on the way is harmless to the motion, because both slides stop the running move before
  // starting their own.
  menu->setEnabled(true);
  // The way up may still be running when the screen over it closes at once.
  stopAllActions();
  runAction(Sequence::create(DelayTime::create(0.5f),
                             EaseBounceOut::create(MoveTo::create(1.5f, Vec2(0, 0)))));
}

// ---- The screens of their own ------------------------------------------------------------
// Each function below is the one place its screen is opened from the main menu.

void TWMainLayer::openPropShop() {
  TWPropLayer* shop = TWPropLayer::create();
  if (!shop) {
    // Without its shop the new game still starts.
    log("TWMainLayer: the prop shop could not be built; the game starts at once");
    menu->setEnabled(false);
    changeSceneByTag(2);
    return;
  }
  // The buttons are added before the slide so that they travel in with the shop.
  shop->addBackAndStartButtons(TWPropLayer::Back::ToMainMenu);
  slideLeftTo(shop);
}

void TWMainLayer::openRoleSelect() {
  TWRoleSelectLayer* heroes = TWRoleSelectLayer::create();
  if (!heroes) {
    log("TWMainLayer: the hero selection could not be built");
    return;
  }
  heroes->addBackAndStartButtons();
  slideLeftTo(heroes);
}

void TWMainLayer::openMissions() {
  TWMissionLayer* missions = TWMissionLayer::create();
  if (!missions) {
    log("TWMainLayer: the missions screen could not be built");
    return;
  }
  missions->addBackButton();
  slideLeftTo(missions);
}

void TWMainLayer::openRank() {
  TWRankLayer* rank = TWRankLayer::create();
  if (!rank) {
    log("TWMainLayer: the best-score board could not be built");
    return;
  }
  rank->addBackButton(1.5f);
  // The board slides up and not left because it opens over this menu: its backdrop's comeBack
  // needs the layer still alive to call returnFromSlideUp.
  slideUpTo(rank);
}

bool TWMainLayer::openNameEntry(bool thenRank) {
  // True means that the entry came up, not that a name was given; nothing here waits for the
  // player to finish.
  return loginLayer::openFor(thenRank ? loginLayer::Opener::RankButton
                                      : loginLayer::Opener::MainStart) != nullptr;
}
