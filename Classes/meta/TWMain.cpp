/*
 * Builds the main scene's root layer and lets the rest of the game reach it while it lives. init
 * loads the sprite sheets, stores the layer in TWMainController, places the top bars, and then
 * adds the background map beneath them and the main menu above. The static coin functions find the
 * live scene through that controller pointer on each call and have a fallback when it is null. The
 * destructor takes the pointer back, so the functions never meet a destroyed layer.
 */
#include "meta/TWMain.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "frame/GameHelpers.h"
#include "frame/NRVMenu.h"
#include "frame/PackSheets.h"
#include "frame/RandomValue.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "frame/numLabel.h"
#include "meta/FirstRunDefaults.h"
#include "meta/SeriesRules.h"
#include "meta/TWMainController.h"
#include "meta/TWMainLayer.h"
#include "meta/seriesLoginLayer.h"
#include "online/ExternalCall.h"
#include "rules/ShopPurse.h"
#include "session/TWMapLayer.h"

using namespace engine;

namespace {

// Into the batch when the picture is of its sheet, else onto the layer.
void addPicture(Layer* layer, SpriteBatchNode* batch, Sprite* picture) {
  // A batch draws its children from one texture, so a picture from another sheet, or one without a
  // texture, has to be drawn by the layer itself.
  if (batch && picture->getTexture() == batch->getTexture())
    batch->addChild(picture);
  else
    layer->addChild(picture);
}

}  // namespace

Scene* TWMain::scene() {
  Scene* s = Scene::create();
  TWMain* layer = TWMain::create();
  // A main layer that fails to build yields no scene at all, so the caller has to check for null.
  if (!s || !layer) return nullptr;
  s->addChild(layer);
  return s;
}

const std::vector<std::string>& TWMain::preparedSheets() {
  static const std::vector<std::string> sheets = {
      PackSheets::kUiMain.plist, PackSheets::kPeople.plist, PackSheets::kNum.plist,
      PackSheets::kMap.plist,    PackSheets::kEffect.plist, PackSheets::kUiRoleBoard.plist};
  return sheets;
}

const std::vector<std::string>& TWMain::preparedPictures() {
  static const std::vector<std::string> pictures = {"game_bg.jpg"};
  return pictures;
}

TWMain* TWMain::create() {
  TWMain* m = new TWMain();
  return autoreleasedIf(m, m->init());
}

bool TWMain::init() {
  if (!Layer::init()) return false;
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  // The sheets come first because the pictures below are looked up by frame name.
  for (const char* sheet :
       {PackSheets::kUiMain.plist, PackSheets::kPeople.plist, PackSheets::kNum.plist})
    frames->addSpriteFramesWithFile(sheet);

  UserData* user = UserData::getInstance();
  user->setSceneFlag(1);
  TWMainController::getInstance()->mainScene = this;
  // The purse gets a static function, not this object, so nothing dangles when the scene goes:
  // showCoins looks the scene up each time.
  ShopPurse::showCoinsWith(&TWMain::showCoins);
  // Without a configuration answer so far no day has ever drawn a colour.
  drawMissionStarIfNone();

  batch = SpriteBatchNode::create(PackSheets::kUiMain.texture, 29);
  if (batch) addChild(batch);

  const Size win = Director::getInstance()->getWinSize();
  const float W = win.width;
  const float H = win.height;

  Sprite* best = frameSprite("ui_main_best.png");
  const Size bestSize = best->getContentSize();
  best->setPosition(W - bestSize.width, H - bestSize.height);
  addPicture(this, batch, best);
  if (numLabel* bestScore = numLabel::create(PackSheets::kNum.texture, "num3_")) {
    bestScore->setPos(Vec2(best->getPositionX(), best->getPositionY() - bestSize.height));
    bestScore->setNum(readUserData(UserKey::MaxScore));
    addChild(bestScore);
    topBarsBottom = bestScore->getPos().y - 0.5f * bestScore->getNumContentSize().height;
  }

  Sprite* bar = frameSprite("ui_main_bar_bg.png");
  const Size barSize = bar->getContentSize();
  bar->setPosition(0.7f * barSize.width, H - barSize.height);
  addPicture(this, batch, bar);
  // Without a score number topBarsBottom is still 0 and would win every min, so H stands in for
  // it. With H = 800, a plate 60 high has its number centred at 680; a number 20 high ends at 670.
  // A bar 80 high ends at 680 and the plate itself at 710, so the result is 670.
  topBarsBottom = std::min(topBarsBottom > 0 ? topBarsBottom : H, H - 1.5f * barSize.height);
  topBarsBottom = std::min(topBarsBottom, H - 1.5f * bestSize.height);

  Sprite* coin = frameSprite("ui_main_coin1.png");
  coin->setPosition(0, 0.5f * barSize.height);
  bar->addChild(coin);
  std::vector<SpriteFrame*> turns;
  // Frames that are missing are skipped, and with none left the coin simply stands still. All
  // seven at 0.18 seconds make a turn of 1.26 seconds.
  for (int i = 1; i <= 7; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "ui_main_coin%d.png", i);
    if (frames->hasSpriteFrame(name)) turns.push_back(frames->spriteFrameByName(name));
  }
  Animation* turning = turns.empty() ? nullptr : Animation::createWithSpriteFrames(turns, 0.18f);
  if (turning) coin->runAction(RepeatForever::create(Animate::create(turning)));

  MenuItemSprite* moreGames = MenuItemSprite::create(frameSprite("ui_main_button_moreGames.png"),
                                                     frameSprite("ui_main_button_moreGames.png"),
                                                     [this](Ref* s) { buyCoinButton_CallBack(s); });
  moreGames->setPosition(bar->getPositionX() + 0.5f * barSize.width, bar->getPositionY());
  menu = NRVMenu::menuWithItems(moreGames, nullptr);
  if (menu) {
    menu->setPosition(0, 0);
    addChild(menu);
  }

  coinLabel = numLabel::create(PackSheets::kNum.texture, "num3_");
  if (coinLabel) {
    coinLabel->setAnchPos(Vec2(0, 0.5f));
    coinLabel->setPos(Vec2(bar->getPositionX() - 66, bar->getPositionY()));
    coinLabel->setNum(readUserData(UserKey::CoinNum));
    addChild(coinLabel);
  }

  // The map lies under the bars at -3. The menu is at 1, the same level at which its slides add
  // the screens that replace it.
  if (TWMapLayer* map = TWMapLayer::create()) addChild(map, -3);
  if (TWMainLayer* mainMenu = TWMainLayer::create()) addChild(mainMenu, 1);

  char music[32];
  std::snprintf(music, sizeof music, "music_%d.mp3", static_cast<int>(RANDOMVALUE(1, 3)));
  user->playMusic(music);

  if (readUserData(UserKey::GetReward) == 0)
    scheduleOnce(
        "seriesLogin", [this](float dt) { seriesLogin_CallBack(dt); }, 1.0f);

  // The flag lives in UserData and not in this layer, so a main scene built again later does not
  // repeat the request while the flag is set.
  if (user->getMainEntered() == 0) {
    requestExternalCall("6");
    user->setMainEntered(1);
  }
  return true;
}

TWMain::~TWMain() {
  TWMainController* c = TWMainController::getInstance();
  // A new main scene can be built before the old one is destroyed; the pointer is then already the
  // new one's and must stay.
  if (c->mainScene == this) c->mainScene = nullptr;
  if (Director::getInstanceIfExists()) TextureCache::getInstance()->removeUnusedTextures();
}

void TWMain::showCoins(int coins) {
  TWMain* main = TWMainController::getInstance()->mainScene;
  if (numLabel* label = main ? main->getCoinLabel() : nullptr) label->setNum(coins);
}

Vec2 TWMain::coinFlightTarget() {
  TWMain* main = TWMainController::getInstance()->mainScene;
  numLabel* label = main ? main->getCoinLabel() : nullptr;
  const Size win = Director::getInstance()->getWinSize();
  if (!label) return Vec2(win.width / 2, win.height);
  // The number's position is in the space of its batch node when it has one, so the conversion to
  // world space has to start there.
  Node* space = label->getBatchNode() ? static_cast<Node*>(label->getBatchNode()) : label;
  return space->convertToWorldSpace(label->getPos()) - Vec2(20.0f, 0.0f);
}

FiniteTimeAction* TWMain::coinFlight(const Node* space) {
  // The target is converted once, when the action is made, so a later move of the space or the
  // label is not followed. The whole flight lasts 0.85 + 0.5 = 1.35 seconds.
  return Sequence::create(
      MoveTo::create(kCoinFlyTime, space->convertToNodeSpace(coinFlightTarget())),
      Spawn::create(ScaleTo::create(kCoinFadeTime, 1.3f), FadeOut::create(kCoinFadeTime)));
}

void TWMain::buyCoinButton_CallBack(Ref*) {
  UserData::getInstance()->playSound("menu_sound_1.mp3");
  requestExternalCall("9");
}

void TWMain::seriesLogin_CallBack(float) {
  // Taken meanwhile (by a series screen of an earlier build): nothing to offer.
  if (!SeriesRules::isSeriesRewardDue()) return;
  if (seriesLoginLayer* series = seriesLoginLayer::create())
    addChild(series, seriesLoginLayer::kZOrder);
}
