/*
 * Builds a modal reward screen from the slot number read in init and runs it through one payment.
 * A press on the take button asks SeriesRules to pay; the returned total is then kept in
 * coinInFlight while a coin sprite flies. Either the end of the flight or onExit, whichever comes
 * first, hands that total to TWMain::showCoins and resets the field to -1, so the label is updated
 * once per payment. Closing goes through closeLayer, which shrinks the layer and then removes it.
 */
#include "meta/seriesLoginLayer.h"

#include <string>

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/FadeIn.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "frame/EatTouchLayer.h"
#include "frame/GameHelpers.h"
#include "frame/NRVEatMenu.h"
#include "frame/PackSheets.h"
#include "frame/UserData.h"
#include "frame/numLabel.h"
#include "meta/PanelGlints.h"
#include "meta/SeriesRules.h"
#include "meta/TWMain.h"
#include "meta/TWMainController.h"

using namespace engine;

namespace {

constexpr const char* kRoleBoardSheet = PackSheets::kUiRoleBoard.plist;
constexpr const char* kRoleBoardTexture = PackSheets::kUiRoleBoard.texture;
constexpr unsigned char kVeilOpacity = 190;

// Four slots on the upper row, three on the lower, in board coordinates.
const Vec2 kSlots[SeriesRules::kSeriesDays] = {{98.5f, 229.5f},  {228.5f, 229.5f}, {358.5f, 229.5f},
                                               {488.5f, 229.5f}, {133, 68},        {292, 68},
                                               {451, 68}};

// Falls back to an empty sprite when the picture can't be loaded, so init can position and attach
// the result without a null check.
Sprite* pictureSprite(const std::string& file) {
  Sprite* s = Sprite::create(file);
  return s ? s : Sprite::create();
}

}  // namespace

seriesLoginLayer* seriesLoginLayer::create() {
  seriesLoginLayer* layer = new seriesLoginLayer();
  return autoreleasedIf(layer, layer->init());
}

// The glints' sheet goes with the last screen that holds it (`sheets`).
seriesLoginLayer::~seriesLoginLayer() = default;

bool seriesLoginLayer::init() {
  if (!Layer::init()) return false;
  setName("series");
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  sheets.hold(kRoleBoardSheet);
  // The main scene has these already; a screen built on its own still draws.
  cache->addSpriteFramesWithFile(PackSheets::kUiMain.plist);
  cache->addSpriteFramesWithFile(PackSheets::kNum.plist);

  const Size win = winSize();
  // Veil and touch blocker sit at -3, below the panel at the default order 0, so the veil darkens
  // what lies behind the panel and not the panel itself.
  if (LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, kVeilOpacity))) addChild(veil, -3);
  if (EatTouchLayer* eat = EatTouchLayer::create()) addChild(eat, -3);

  panel = frameSprite("ui_main_people_bg.png");
  panel->setPosition(win.width / 2, win.height / 2);
  addChild(panel);
  const Size ps = panel->getContentSize();
  if (SpriteBatchNode* glints = SpriteBatchNode::create(kRoleBoardTexture)) {
    panel->addChild(glints, 1);
    addPanelGlints(glints, ps);
  }

  board = pictureSprite("ui_series_bg2.png");
  board->setPosition(0.5f * ps.width, 0.63f * ps.height);
  panel->addChild(board);
  menu = NRVEatMenu::menuWithItem(nullptr);
  if (!menu) return false;
  // With the menu's origin on the panel's, the take button can be placed in panel coordinates.
  menu->setPosition(0, 0);
  panel->addChild(menu, 2);

  // Read once and kept: the marks below and the later coin flight both index kSlots with it, so it
  // must stay within 0..6.
  day = SeriesRules::readSeriesSlot();
  // Slots count from 0 but seriesCoins takes days from 1, hence j + 1. With day = 2, slots 0 and 1
  // get the got mark, slot 2 stays plain and slots 3 to 6 are covered as closed.
  for (int j = 0; j < SeriesRules::kSeriesDays; ++j) {
    const Vec2 s = kSlots[j];
    if (numLabel* coins = numLabel::create(PackSheets::kNum.texture, "num3_")) {
      coins->setPos(s + Vec2(0, -40));
      coins->setNum(SeriesRules::seriesCoins(j + 1));
      board->addChild(coins);
    }
    Sprite* coin = frameSprite("ui_main_coin1.png");
    coin->setPosition(s);
    board->addChild(coin);
    if (j < day) {
      Sprite* got = frameSprite("ui_series_got.png");
      got->setPosition(s + Vec2(0, -20));
      board->addChild(got, 1);
    } else if (j > day) {
      Sprite* closed = frameSprite("ui_series_unOpen.png");
      closed->setPosition(s);
      board->addChild(closed, 1);
    }
  }

  Sprite* button = pictureSprite("ui_series_button_get.png");
  takeButton = MenuItemSprite::create(button, button,
                                      [this](Ref* sender) { getRewardButton_CallBack(sender); });
  takeButton->setPosition(ps.width / 2, takeButton->getContentSize().height / 2);
  takeButton->runAction(
      RepeatForever::create(Sequence::create(EaseBackIn::create(ScaleTo::create(0.7f, 1.2f)),
                                             EaseBounceOut::create(ScaleTo::create(0.5f, 1.0f)))));
  menu->addChild(takeButton, 0, kTagTakeButton);
  return true;
}

void seriesLoginLayer::getRewardButton_CallBack(Ref*) {
  UserData::getInstance()->playSound("menu_sound_1.mp3");
  // Disabled before the reward is taken, so a second press can't start another take while the coin
  // flies or the layer shrinks.
  menu->setEnabled(false);
  const SeriesRules::SeriesTake take = SeriesRules::takeSeriesReward();
  if (!take.paid) {
    // Taken elsewhere meanwhile, or refused by the store (then it stays due
    // and the screen comes again): nothing to pay, the coin bar as it was.
    if (!take.refused) log("series: today's reward was already taken");
    closeLayer();
    return;
  }
  taken = true;
  rewardKind = 1;

  const Vec2 s = kSlots[day];
  Sprite* got = frameSprite("ui_series_got.png");
  got->setScale(1.5f);
  got->setOpacity(0);
  // The mark drops in from 100 above the slot and lands at -20, the offset init gives to days
  // already paid.
  got->setPosition(s + Vec2(0, 100));
  got->runAction(Spawn::create(FadeIn::create(0.25f), ScaleTo::create(0.25f, 1.0f),
                               MoveTo::create(0.25f, s + Vec2(0, -20))));
  board->addChild(got, 1);

  Sprite* coin = frameSprite("ui_main_coin1.png");
  // The coin becomes a child of the layer, not of the board, so the slot's point is converted from
  // board to world to layer coordinates.
  coin->setPosition(convertToNodeSpace(board->convertToWorldSpace(s)));
  const int total = take.coinTotal;
  coinInFlight = total;
  coin->runAction(Sequence::create(TWMain::coinFlight(this), CallFunc::create([this, coin, total] {
                                     playAnimate_CallBack(coin, total);
                                   })));
  addChild(coin, 3, kTagFlyingCoin);
}

void seriesLoginLayer::playAnimate_CallBack(Node*, int coinTotal) {
  // Cleared before closing, so the onExit that follows doesn't report the same total again.
  coinInFlight = -1;
  if (rewardKind == 1) TWMain::showCoins(coinTotal);
  closeLayer();
}

void seriesLoginLayer::onExit() {
  Layer::onExit();
  // Tests for >= 0 because -1 alone means no coin; a total of 0 would still be shown.
  if (coinInFlight >= 0) TWMain::showCoins(coinInFlight);
  coinInFlight = -1;
}

void seriesLoginLayer::closeLayer() {
  // Closing can be asked for twice: back pressed during the flight starts the shrink, and the coin
  // may land within those 0.2 seconds. The second call must not start another shrink and removal.
  if (closing) return;
  closing = true;
  runAction(Sequence::create(ScaleTo::create(kCloseTime, 0.0f), RemoveSelf::create()));
}

void seriesLoginLayer::backPressed() {
  if (!taken) return;
  closeLayer();
}
