/*
 * Builds the prop shop on its panel and carries out the purchases made there. init() lays out the
 * pictures, badges and buttons, and the tag on each button carries the prop number back into the
 * callbacks. A buy press runs through buyButton_CallBack to buyProp, which settles everything that
 * can be refused, lets ShopPurse::pay charge and write, and changes the screen only afterwards.
 * The badges show a copy of the stored stocks that refreshStocks() renews. The leaving flag is
 * shared by buyProp and the exit buttons, so once one exit has started, further presses on them do
 * nothing.
 */
#include "meta/TWPropLayer.h"

#include <cstdio>
#include <vector>

#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "frame/GameHelpers.h"
#include "frame/NRVMenu.h"
#include "frame/PackSheets.h"
#include "frame/RandomValue.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "frame/numLabel.h"
#include "meta/PanelGlints.h"
#include "meta/ScreenSlide.h"
#include "meta/TWMain.h"
#include "meta/TWMainController.h"
#include "meta/TWMainLayer.h"
#include "meta/TWRoleSelectLayer.h"
#include "online/NormalConfig.h"
#include "rules/LotteryTable.h"
#include "rules/MissionRules.h"
#include "rules/ShopPurse.h"
#include "rules/ShopTables.h"
#include "session/TWPropLotteryLayer.h"

using namespace engine;

namespace {

constexpr const char* kRoleBoardSheet = PackSheets::kUiRoleBoard.plist;
constexpr const char* kRoleBoardTexture = PackSheets::kUiRoleBoard.texture;
constexpr unsigned kBatchCapacity = 29;

// Reads the prop number off the pressed button. A null sender, or one that is not a Node, gives 0,
// which lies outside 1..6 and is dropped by the callers' range checks.
int tagOf(Ref* sender) {
  auto* node = dynamic_cast<Node*>(sender);
  return node ? node->getTag() : 0;
}

std::string descriptionOf(int prop) {
  return NormalConfig::getInstance()->stringFromKey(ShopTables::propDescriptionKey(prop));
}

}  // namespace

TWPropLayer* TWPropLayer::create() {
  auto* layer = new TWPropLayer();
  return autoreleasedIf(layer, layer->init());
}

TWPropLayer::~TWPropLayer() {
  TWMainController* c = TWMainController::getInstance();
  // A newer shop may already have registered itself by the time this one is destroyed, so the
  // pointer is cleared only while it still names this layer.
  if (c->propLayer == this) c->propLayer = nullptr;
  // The glints' sheet stays while another screen (the hero shop coming back
  // in, the series screen) still holds it.
}

bool TWPropLayer::init() {
  if (!Layer::init()) return false;
  setName("props");
  TWMainController::getInstance()->propLayer = this;
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  for (const char* sheet : {PackSheets::kUiMain.plist, PackSheets::kNum.plist})
    frames->addSpriteFramesWithFile(sheet);
  sheets.hold(kRoleBoardSheet);

  const Size win = Director::getInstance()->getWinSize();
  panel = frameSprite("ui_main_people_bg.png");
  panel->setPosition(0.5f * win.width, 0.6f * win.height);
  addChild(panel);
  const Size P = panel->getContentSize();

  // The glints are decoration: without this batch the shop still opens, just without them.
  if (SpriteBatchNode* boards = SpriteBatchNode::create(kRoleBoardTexture, kBatchCapacity)) {
    panel->addChild(boards);
    addPanelGlints(boards, P);
  }

  // This batch is required, because the title, the item backgrounds and the badge backgrounds all
  // hang on it. Without it init() fails.
  SpriteBatchNode* batch = SpriteBatchNode::create(PackSheets::kUiMain.texture, kBatchCapacity);
  if (!batch) return false;
  panel->addChild(batch, 1);
  Sprite* title = frameSprite("ui_main_prop_title.png");
  title->setPosition(0.5f * P.width, 570);
  batch->addChild(title);
  Sprite* descBg = frameSprite("ui_main_prop_descbg.png");
  descBg->setPosition(292, 75);
  batch->addChild(descBg);
  const Size d = descBg->getContentSize();
  // Opens with prop 1's text, so the box is not blank before the first press.
  description =
      LabelTTF::create(descriptionOf(1), "Arial", 24, Size(0.9f * d.width, 0.85f * d.height),
                       TextHAlignment::Left, TextVAlignment::Top);
  if (description) {
    description->setAnchorPoint(Vec2(0.5f, 0.5f));
    description->setPosition(descBg->getPosition());
    description->enableShadow(Size(1, 1), 170, -5);
    description->enableStroke(Color3B(0, 0, 0), 0.5f);
    // A label has a texture of its own and cannot sit in the sprite batch, so it goes on the
    // panel. The batch stays at the panel's origin, which is why descBg's position fits the label
    // unchanged.
    panel->addChild(description, 1);
  }

  numberBatch = SpriteBatchNode::create(PackSheets::kNum.texture, kBatchCapacity);
  if (numberBatch) panel->addChild(numberBatch, 5);
  itemMenu = NRVMenu::menuWithItem(nullptr);
  if (!itemMenu) return false;
  itemMenu->setPosition(0, 0);
  panel->addChild(itemMenu, 4, kTagItemMenu);

  for (int n = 1; n <= kProps; ++n) {
    const int i = n - 1;
    Sprite* bg = frameSprite("ui_main_prop_itembg.png");
    const Size b = bg->getContentSize();
    // Three columns at 25, 50 and 75 percent of the panel's width, in two rows. Prop 5 has i = 4:
    // column 4 % 3 = 1, so half the width, and row 4 / 3 = 1, so 45 percent of the height less 15.
    const Vec2 at(0.25f * P.width + 0.25f * P.width * static_cast<float>(i % 3),
                  0.75f * P.height - (0.3f * P.height + 15.0f) * static_cast<float>(i / 3));
    bg->setPosition(at);
    batch->addChild(bg);
    Sprite* name = frameSprite(numbered("ui_main_prop_name%d.png", n));
    name->setPosition(0.5f * b.width, 108);
    bg->addChild(name);

    // Prop 6, the lottery box, is opened when bought and has no stock, so it gets no badge and
    // stockLabels has no slot for it.
    if (n <= kStockedProps) {
      Sprite* badge = frameSprite("ui_main_prop_num_bg.png");
      badge->setPosition(at.x - 0.5f * b.width, at.y + 20.0f);
      batch->addChild(badge);
      // If the batch or the label cannot be made, the slot in stockLabels stays null and the code
      // that sets numbers skips it.
      if (numberBatch) {
        if (numLabel* stock = numLabel::create(numberBatch, "num1_")) {
          stock->setPos(badge->getPosition());
          panel->addChild(stock, 5);
          stockLabels[static_cast<size_t>(i)] = stock;
        }
      }
    }

    const std::string picture = numbered("ui_main_prop_%d.png", n);
    MenuItemSprite* propButton =
        MenuItemSprite::create(frameSprite(picture), frameSprite(picture),
                               [this](Ref* sender) { buyPropButton_CallBack(sender); });
    propButton->setPosition(at.x, at.y - 15.0f);
    // The tag is the prop number n, counted from 1, not the array index i. tagOf() reads it back.
    propButton->setTag(n);
    itemMenu->addChild(propButton);
    propButtons[static_cast<size_t>(i)] = propButton;

    MenuItemSprite* buy = MenuItemSprite::create(
        frameSprite("ui_main_prop_buttonBuy.png"), frameSprite("ui_main_prop_buttonBuy.png"),
        [this](Ref* sender) { buyButton_CallBack(sender); });
    // Half of each height is taken off, so the button's top edge meets the lower edge of the item
    // background.
    buy->setPosition(at.x, at.y - 0.5f * b.height - 0.5f * buy->getContentSize().height);
    buy->setTag(n);
    // The price hangs on the button rather than on the panel, so it moves with it. It is set once,
    // as prices do not change while the shop is open.
    if (numLabel* price = numLabel::create(PackSheets::kNum.texture, "num1_")) {
      price->setAnchPos(Vec2(0, 0.5f));
      price->setPos(Vec2(45, 45));
      price->setNum(ShopTables::propPrice(n));
      buy->addChild(price, 1);
    }
    itemMenu->addChild(buy);
    buyButtons[static_cast<size_t>(i)] = buy;
  }
  refreshStocks();

  // Starts empty; addBackAndStartButtons() fills it.
  menu = NRVMenu::menuWithItem(nullptr);
  if (!menu) return false;
  menu->setPosition(0, 0);
  addChild(menu, 2, kTagMenu);
  return true;
}

void TWPropLayer::refreshStocks() {
  for (int n = 1; n <= kStockedProps; ++n) {
    // The stock a game takes from: a damaged one reads as its nearest bound.
    const int stock = readUserData({UserKey::PropNum, n});
    shownStocks[static_cast<size_t>(n - 1)] = stock;
    if (numLabel* label = stockLabels[static_cast<size_t>(n - 1)]) label->setNum(stock);
  }
}

// Answers from the remembered numbers, not the store, so a prize just won is not counted until
// refreshStocks() has run.
int TWPropLayer::getShownStock(int prop) const {
  if (prop < 1 || prop > kStockedProps) return -1;
  return shownStocks[static_cast<size_t>(prop - 1)];
}

std::string TWPropLayer::getDescription() const {
  return description ? description->getString() : std::string();
}

MenuItem* TWPropLayer::getPropButton(int prop) const {
  return prop >= 1 && prop <= kProps ? propButtons[static_cast<size_t>(prop - 1)] : nullptr;
}

MenuItem* TWPropLayer::getBuyButton(int prop) const {
  return prop >= 1 && prop <= kProps ? buyButtons[static_cast<size_t>(prop - 1)] : nullptr;
}

void TWPropLayer::showDescription(int prop) {
  if (description) description->setString(descriptionOf(prop));
}

void TWPropLayer::buyPropButton_CallBack(Ref* sender) {
  playSound("menu_sound_5.mp3");
  const int n = tagOf(sender);
  if (n >= 1 && n <= kProps) showDescription(n);
}

void TWPropLayer::buyButton_CallBack(Ref* sender) {
  const int n = tagOf(sender);
  playSound("menu_sound_5.mp3");
  if (n < 1 || n > kProps) return;
  showDescription(n);
  buyProp(n);
}

// The order matters: refusals and the draw come first, then the charge together with the writes,
// then the badges or the box.
void TWPropLayer::buyProp(int n) {
  if (leaving) return;
  // One box at a time: a press that reaches the shop while one is up buys nothing.
  if (n == ShopTables::kLotteryBoxProp && getChildByTag(kTagLottery)) return;
  const bool stocked = ShopTables::isStockedProp(n);
  int stock = 0;
  if (stocked) {
    // The raw value is read so that a negative stock can be noticed and logged; the bounded read
    // in refreshStocks() would hide it.
    const int stored = readUserDataRaw({UserKey::PropNum, n});
    if (stored < 0)
      log("TWPropLayer: the stored stock %d of prop %d is negative; counted as 0", stored, n);
    // Checked before paying, so a full stock costs no coins.
    if (!ShopTables::stockTakesOneMore(stored)) {
      log("TWPropLayer: the stock of prop %d is full (%d); nothing is bought", n, stored);
      playSound("menu_sound_2.mp3");
      return;
    }
    stock = ShopTables::stockAfterPurchase(stored);
  }
  // The box's prize is drawn as it is bought and stored with the charge: the
  // box only shows it, so a game ended while it is up has both or neither.
  int prize = LotteryTable::kNoResult;
  int prizeProp = 0;
  int prizeStock = 0;
  if (!stocked) {
    prize = LotteryTable::drawLottery(hasFixedBoxDraw ? fixedBoxDraw : RANDOMVALUE(0.0f, 100.0f));
    // A fixed draw serves one attempt. It is used up here even if the payment below then falls
    // short.
    hasFixedBoxDraw = false;
    prizeProp = LotteryTable::propForResult(prize);
    // A prize adds to any stock, a full one too.
    if (prizeProp > 0)
      prizeStock = saturatingAdd(readUserData({UserKey::PropNum, prizeProp}), 1);
  }
  // The lambda refers to the locals above by reference, so it relies on pay() running it before
  // returning.
  const ShopPurse::Paid paid = ShopPurse::pay(ShopTables::propPrice(n), [&] {
    if (stocked) {
      saveUserData({UserKey::PropNum, n}, stock);
      return;
    }
    // The mission counts the box bought, whatever the prize turns out to be.
    MissionRules::markLotteryBoxMissionDone();
    if (prizeProp > 0) saveUserData({UserKey::PropNum, prizeProp}, prizeStock);
  });
  if (paid == ShopPurse::Paid::Short) {
    playSound("menu_sound_2.mp3");
    if (TWMain* main = TWMainController::getInstance()->mainScene)
      main->buyCoinButton_CallBack(nullptr);
    else
      log("TWPropLayer: not enough coins, and no main scene to offer more");
    return;
  }
  // Any other failed payment ends here without a message, and the badges keep their numbers.
  if (paid != ShopPurse::Paid::Yes) return;
  if (stocked) {
    shownStocks[static_cast<size_t>(n - 1)] = stock;
    if (numLabel* label = stockLabels[static_cast<size_t>(n - 1)]) label->setNum(stock);
    return;
  }
  // A hero is lent for the next game only, in memory.
  if (const int hero = LotteryTable::heroForResult(prize))
    UserData::getInstance()->lendHero(hero);
  TWPropLotteryLayer* lottery = TWPropLotteryLayer::create();
  // The prize is already paid for and stored at this point, so only its showing is lost. The
  // badges are renewed here because no listener will do it.
  if (!lottery) {
    log("TWPropLayer: the lottery box could not be opened; its prize %d is stored", prize);
    refreshStocks();
    return;
  }
  lottery->setBoughtPrize(prize);
  // The shop's badges show the prize once the box has shown it.
  lottery->setPrizeListener([](int) {
    // The shop is looked up again instead of being captured, since it may be gone when the box
    // reports. The controller then holds null or a newer shop.
    if (TWPropLayer* shop = TWMainController::getInstance()->propLayer) shop->refreshStocks();
  });
  // The tag is what buyProp looks for to tell that a box is already open.
  addChild(lottery, kZLottery, kTagLottery);
}

// ---- Leaving ----------------------------------------------------------------------------

void TWPropLayer::addBackAndStartButtons(Back back) {
  // The first successful call fixes where back leads; a later call with another destination
  // changes nothing.
  if (buttonsAdded || !menu || !panel) return;
  buttonsAdded = true;
  MenuItemSprite* backButton =
      MenuItemSprite::create(frameSprite("ui_main_button_back.png"),
                             frameSprite("ui_main_button_back.png"), [this, back](Ref* s) {
                               if (back == Back::ToHeroShop)
                                 beforeToSelRoleButton_CallBack(s);
                               else
                                 beforeButton_CallBack(s);
                             });
  MenuItemSprite* start =
      MenuItemSprite::create(frameSprite("ui_main_start.png"), frameSprite("ui_main_start.png"),
                             [this](Ref* s) { nextButton_CallBack(s); });
  backButton->setTag(kTagBackButton);
  start->setTag(kTagStartButton);
  ScreenSlide::placeUnderPanel(panel, backButton, start);
  menu->addChild(backButton);
  menu->addChild(start);
}

void TWPropLayer::nextButton_CallBack(Ref* sender) {
  if (leaving) return;
  // Set before the animation starts, so no purchase or second exit can slip into its half second.
  leaving = true;
  playSound("menu_sound_4.mp3");
  if (menu) menu->setEnabled(false);
  if (itemMenu) itemMenu->setEnabled(false);
  auto* button = dynamic_cast<Node*>(sender);
  // Without a button there is nothing to animate, so the scene changes at once.
  if (!button) {
    gameStartPlayAnimate_CallBack(nullptr);
    return;
  }
  // Growing and fading run side by side for kStartTime; the callback follows when both are done.
  button->runAction(Sequence::create(
      Spawn::create(ScaleTo::create(kStartTime, 1.2f), FadeOut::create(kStartTime)),
      CallFuncN::create([this](Node* node) { gameStartPlayAnimate_CallBack(node); })));
}

void TWPropLayer::gameStartPlayAnimate_CallBack(Node*) { changeSceneByTag(2); }

void TWPropLayer::leaveFor(Layer* next) {
  if (leaving) return;
  leaving = true;
  playSound("menu_sound_3.mp3");
  if (menu) menu->setEnabled(false);
  if (itemMenu) itemMenu->setEnabled(false);
  ScreenSlide::leave(this, ScreenSlide::Side::Right);
  // The next screen is given this layer's parent, because this layer itself is on its way out.
  ScreenSlide::come(next, ScreenSlide::Side::Right, getParent());
}

void TWPropLayer::beforeButton_CallBack(Ref*) {
  // leaveFor() tests this too, but only after its argument has been built. Testing here avoids
  // creating a main layer for nothing.
  if (leaving) return;
  leaveFor(TWMainLayer::create());
}

void TWPropLayer::beforeToSelRoleButton_CallBack(Ref*) {
  if (leaving) return;
  TWRoleSelectLayer* heroes = TWRoleSelectLayer::create();
  // The new hero shop has no back or start button until its opener adds them.
  if (heroes) heroes->addBackAndStartButtons();
  leaveFor(heroes);
}

// Null until addBackAndStartButtons() has run.
Node* TWPropLayer::backButton() { return menu ? menu->getChildByTag(kTagBackButton) : nullptr; }
