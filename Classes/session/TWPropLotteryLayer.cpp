#include "session/TWPropLotteryLayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "battle/RoleTables.h"
#include "battle/TWRoleTimeLayer.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/BezierConfig.h"
#include "engine/BezierTo.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/FadeTo.h"
#include "engine/JumpTo.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "frame/EatTouchLayer.h"
#include "frame/GameHelpers.h"
#include "frame/PackSheets.h"
#include "frame/RandomValue.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "rules/LotteryTable.h"
#include "rules/MissionRules.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"
#include "session/TWGameUI.h"

using namespace engine;

namespace {

constexpr const char* kLotterySheet = PackSheets::kUiLottery.plist;
constexpr const char* kLotteryTexture = PackSheets::kUiLottery.texture;
constexpr const char* kBoxFrame = "ui_lottery_box_%d.png";
constexpr int kBoxFrames = 3;
constexpr const char* kLightFrame = "ui_lottery_box_light.png";
constexpr const char* kCardFrame = "ui_lottery_box_bg.png";
constexpr const char* kChestSound = "game_sound_chest.mp3";
constexpr int kGameSceneFlag = 2;

// The box drops in from the left, three quarters up, and hops to the centre.
constexpr float kBoxStartY = 0.75f;
constexpr float kJumpHeight = 0.2f;

// The light spins half a turn every 2 s and after 2 s shrinks away in 1 s.
constexpr float kLightTurnTime = 2.0f;
constexpr float kLightTurn = 180.0f;
constexpr float kLightStay = 2.0f;
constexpr float kLightGoTime = 1.0f;

// The prize picture shows after 1 s, fading in over 0.5 s.
constexpr float kPictureWait = 1.0f;
constexpr float kPictureFade = 0.5f;

// The card grows, rests, then rises to the top while it fades to 100.
constexpr float kCardWait = 0.75f;
constexpr float kCardGrow = 0.5f;
constexpr float kCardRest = 1.0f;
constexpr float kCardRise = 2.0f;
constexpr unsigned char kCardRisenOpacity = 100;
constexpr float kCardRisenY = 0.75f;
constexpr float kCardLastWait = 0.5f;

TWGameController* controller() { return TWGameController::getInstance(); }

Sprite* frameSprite(const char* name, Texture2D* fallback) {
  Sprite* sprite = Sprite::createWithSpriteFrameName(name);
  if (!sprite && fallback) sprite = Sprite::createWithTexture(fallback, Rect());
  return sprite;
}

// The HUD's button of props 1..3; 0 for the bonus props, which have none.
int hudButtonTag(int prop) {
  switch (prop) {
    case 1:
      return TWGameUI::kTagMagicStar;
    case 2:
      return TWGameUI::kTagBomb;
    case 3:
      return TWGameUI::kTagBrush;
    default:
      return 0;
  }
}

}  // namespace

TWPropLotteryLayer* TWPropLotteryLayer::create() {
  auto* layer = new TWPropLotteryLayer();
  return autoreleasedIf(layer, layer->init());
}

TWPropLotteryLayer* TWPropLotteryLayer::findIn(const Node* parent) {
  if (!parent) return nullptr;
  for (Node* child : parent->getChildren()) {
    if (auto* lottery = dynamic_cast<TWPropLotteryLayer*>(child)) return lottery;
  }
  return nullptr;
}

// The lottery's sheet goes with the last lottery on the stage (`sheets`).
TWPropLotteryLayer::~TWPropLotteryLayer() = default;

bool TWPropLotteryLayer::init() {
  if (!Layer::init()) return false;
  setName("lottery");
  // Outside the game scene a box is only ever opened by buying it in the prop
  // shop: that is the day's lottery mission, whatever the box then shows.
  if (UserData::getInstance()->getSceneFlag() != kGameSceneFlag)
    MissionRules::markLotteryBoxMissionDone();
  if (!sheets.hold(kLotterySheet)) {
    engine::log("[TWPropLotteryLayer::init] cannot load %s", kLotterySheet);
    return false;
  }
  batch = SpriteBatchNode::create(kLotteryTexture, kBatchCapacity);
  if (!batch) {
    engine::log("[TWPropLotteryLayer::init] cannot load %s", kLotteryTexture);
    return false;
  }

  // Nothing below may be touched while the box is up.
  if (EatTouchLayer* eater = EatTouchLayer::create()) addChild(eater, kBlockDepth);
  if (LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, kVeilOpacity)))
    addChild(veil, kBlockDepth);
  addChild(batch);

  char name[32];
  std::snprintf(name, sizeof name, kBoxFrame, 1);
  box = frameSprite(name, batch->getTexture());
  if (!box) return false;
  const Size win = winSize();
  box->setPosition(-box->getContentSize().width, kBoxStartY * win.height);
  batch->addChild(box);

  std::vector<SpriteFrame*> frames;
  for (int i = 1; i <= kBoxFrames; ++i) {
    std::snprintf(name, sizeof name, kBoxFrame, i);
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name))
      frames.push_back(frame);
  }
  // A sheet without the opening frames still opens, on time.
  FiniteTimeAction* opening = frames.size() == static_cast<size_t>(kBoxFrames)
                                  ? static_cast<FiniteTimeAction*>(Animate::create(
                                        Animation::createWithSpriteFrames(frames, kOpenFrameDelay)))
                                  : DelayTime::create(kBoxFrames * kOpenFrameDelay);
  box->runAction(Sequence::create(
      JumpTo::create(kJumpTime, Vec2(0.5f * win.width, 0.5f * win.height), kJumpHeight * win.height,
                     kJumps),
      opening, CallFuncN::create([this](Node* sender) { BoxOpen_CallBack(sender); })));
  return true;
}

void TWPropLotteryLayer::setFixedDraw(float u) {
  hasFixedDraw = true;
  fixedDraw = u;
}

void TWPropLotteryLayer::BoxOpen_CallBack(Node*) {
  UserData::getInstance()->playSound(kChestSound);
  if (boughtPrize != LotteryTable::kNoResult) {
    result = boughtPrize;
  } else {
    const float u = hasFixedDraw ? fixedDraw : RANDOMVALUE(0.0f, 100.0f);
    hasFixedDraw = false;
    result = LotteryTable::drawLottery(u);
  }

  const Size win = winSize();
  const Vec2 centre(0.5f * win.width, 0.5f * win.height);
  if (Sprite* light = frameSprite(kLightFrame, nullptr)) {
    light->setPosition(centre);
    batch->addChild(light);
    light->runAction(RepeatForever::create(RotateBy::create(kLightTurnTime, kLightTurn)));
    light->runAction(Sequence::create(
        DelayTime::create(kLightStay),
        Spawn::create(ScaleTo::create(kLightGoTime, 0.0f), FadeOut::create(kLightGoTime)),
        RemoveSelf::create()));
  }

  card = computeLottery();
  if (!card) return;
  // On the light, drawn above it.
  card->setPosition(centre);
  batch->addChild(card);
  BezierConfig rise;
  rise.controlPoint1 = Vec2(0.0f, centre.y);
  rise.controlPoint2 = Vec2(0.0f, kCardRisenY * win.height);
  rise.endPosition = Vec2(0.5f * win.width, kCardRisenY * win.height);
  card->runAction(Sequence::create(
      DelayTime::create(kCardWait), ScaleTo::create(kCardGrow, 1.0f), DelayTime::create(kCardRest),
      Spawn::create(FadeTo::create(kCardRise, kCardRisenOpacity),
                    BezierTo::create(kCardRise, rise)),
      DelayTime::create(kCardLastWait),
      CallFuncN::create([this](Node* sender) { BoxAnimateFinished_CallBack(sender); })));
}

Sprite* TWPropLotteryLayer::computeLottery() {
  Sprite* bg = frameSprite(kCardFrame, batch->getTexture());
  if (!bg) return nullptr;
  bg->setScale(0.0f);
  const LotteryTable::LotteryPrize* prize = LotteryTable::prizeFor(result);
  if (Sprite* picture = prize ? frameSprite(prize->picture, nullptr) : nullptr) {
    const Size size = bg->getContentSize();
    picture->setPosition(0.5f * size.width, 0.5f * size.height);
    picture->setOpacity(0);
    bg->addChild(picture);
    picture->runAction(
        Sequence::create(DelayTime::create(kPictureWait), FadeIn::create(kPictureFade)));
  }
  return bg;
}

void TWPropLotteryLayer::BoxAnimateFinished_CallBack(Node*) {
  // The game scene may remove this layer while it goes on; stay alive until
  // the end of the frame.
  retain();
  autorelease();
  processProp();
  if (UserData::getInstance()->getSceneFlag() == kGameSceneFlag) {
    if (TWGame* game = controller()->getGame()) game->closeLuckyBoxLayer_CallBack(this);
  }
  removeFromParent();
}

void TWPropLotteryLayer::processProp() {
  if (boughtPrize != LotteryTable::kNoResult) {
    // Stored with the purchase already.
    if (result != LotteryTable::kNoResult && prizeListener) prizeListener(result);
    return;
  }
  const int prop = LotteryTable::propForResult(result);
  const int hero = LotteryTable::heroForResult(result);
  if (prop == 0 && hero == 0) return;

  int stock = 0;
  if (prop > 0) {
    const StoredKey key(UserKey::PropNum, prop);
    stock = saturatingAdd(readUserData(key), 1);
    saveUserData(key, stock);
  }
  // Only for this game (in the game scene: the run's hero) or the next one
  // (in the prop shop: lent, and the game scene gives it back when it goes);
  // TWSelRole stays.
  const bool inGame = UserData::getInstance()->getSceneFlag() == kGameSceneFlag;
  if (hero > 0 && !inGame) UserData::getInstance()->lendHero(hero);

  if (inGame) processPropInGame(prop, hero, stock);
  if (prizeListener) prizeListener(result);
}

void TWPropLotteryLayer::processPropInGame(int prop, int hero, int stock) {
  TWGameController* c = controller();
  if (const int tag = hudButtonTag(prop)) {
    TWGameUI* hud = c->getGameUI();
    if (!hud) return;
    // One more for this game, never beyond its five; the badge shows what
    // the game may use (and has in stock), as after every use.
    const bool continued = hud->countsFromSave();
    int count = 0;
    switch (prop) {
      case 1:
        count =
            LotteryTable::gameCountAfterPrize(hud->getMagicStarCount(), kHudCountCap, continued);
        hud->setMagicStarCount(count);
        break;
      case 2:
        count = LotteryTable::gameCountAfterPrize(hud->getBombCount(), kHudCountCap, continued);
        hud->setBombCount(count);
        break;
      default:
        count = LotteryTable::gameCountAfterPrize(hud->getBrushCount(), kHudCountCap, continued);
        hud->setBrushCount(count);
        break;
    }
    hud->setPropBadge(tag, std::min(count, stock));
    return;
  }
  if (prop > 0) {
    // The score and life bonuses are spent at once.
    if (TWRoleTimeLayer* battle = c->getRoleTimeLayer()) battle->displayAdditionProp();
    return;
  }
  if (TWGame* game = c->getGame()) game->run().hero = hero;
  if (TWRoleTimeLayer* battle = c->getRoleTimeLayer()) battle->changeMainRole();
  // The won hero fights at its maximum level, owned or not.
  if (TWGame* game = c->getGame()) {
    const int maxLevel = RoleTables::roleBaseRow(hero).maxLevel;
    game->updateGameRoleInfo(RoleTables::computeRole(hero, maxLevel));
  }
}

void TWPropLotteryLayer::backPressed() {
  if (!card || result == LotteryTable::kNoResult || !getParent()) return;
  card->stopAllActions();
  BoxAnimateFinished_CallBack(card);
}
