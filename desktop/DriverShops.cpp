// The driver's part for the two shops: `swipe`, `buyprop` and `shop`, and the
// dump members "roleSelect" (the hero card shown) and "props" (the five stocks,
// the description and the lottery box's prize), each null while its screen is
// not up.
#include <cJSON.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DriverParts.h"
#include "ScriptDriver.h"
#include "engine/Director.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "frame/UserData.h"
#include "meta/TWMain.h"
#include "meta/TWMainController.h"
#include "meta/TWMainLayer.h"
#include "meta/TWPropLayer.h"
#include "meta/TWRoleSelectLayer.h"
#include "rules/LotteryTable.h"
#include "session/TWPropLotteryLayer.h"

namespace {

using Args = const std::vector<std::string>&;

// Frames a swipe takes between its touch-down and its touch-up.
constexpr int kSwipeSteps = 10;

// Accepts text only when strtof reads it to its end: "12.5" passes, "12px" stops at the p and
// fails. Empty text is turned away first, since its end pointer would already stand on the
// terminator and it would pass as 0.
bool parseNumber(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return *end == '\0';
}

void frame() { engine::Director::getInstance()->advance(1.0 / 60); }

// The screen's layer while it is up and visible, else null.
TWRoleSelectLayer* heroShop() {
  // The controller's pointer counts only if it is also the last visible node of that name in the
  // running scene, so a hidden layer, or one with a namesake drawn over it, gives null.
  TWRoleSelectLayer* shop = TWMainController::getInstance()->roleLayer;
  return shop && shop == findVisibleScreen("roleSelect") ? shop : nullptr;
}
TWPropLayer* propShop() {
  TWPropLayer* shop = TWMainController::getInstance()->propLayer;
  return shop && shop == findVisibleScreen("props") ? shop : nullptr;
}

// Leaves one frame between touch-down and touch-up and one after, so the scene runs with the touch
// held and then with it released before the caller goes on.
void tapAt(engine::Vec2 p) {
  engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
  touches->touchBegan(p);
  frame();
  touches->touchEnded(p);
  frame();
}

// Shows a shop on the main scene as the main menu's buttons do, without the slide.
bool openShop(const std::string& which, std::string& error) {
  TWMainController* c = TWMainController::getInstance();
  // A scene is built only when there is none yet; the frame after replaceScene lets the switch
  // happen before mainScene is tested again.
  if (!c->mainScene) {
    engine::Director::getInstance()->replaceScene(TWMain::scene());
    frame();
  }
  if (!c->mainScene) {
    error = "the main scene could not be built";
    return false;
  }
  UserData::getInstance()->setSceneFlag(1);
  // The shop takes the main layer's place in the scene.
  if (c->mainLayer) c->mainLayer->removeFromParent();
  engine::Layer* shop = nullptr;
  if (which == "hero") {
    TWRoleSelectLayer* heroes = TWRoleSelectLayer::create();
    if (heroes) heroes->addBackAndStartButtons();
    shop = heroes;
  } else {
    // Set before create, so the layer is built with this mode in force; the hero branch leaves the
    // mode alone.
    UserData::getInstance()->setStartMode(1);
    TWPropLayer* props = TWPropLayer::create();
    if (props) props->addBackAndStartButtons(TWPropLayer::Back::ToMainMenu);
    shop = props;
  }
  if (!shop) {
    error = "the " + which + " shop could not be built";
    return false;
  }
  c->mainScene->addChild(shop, 1);
  frame();
  return true;
}

void install(ScriptDriver& driver) {
  driver.addCommand("swipe", [](Args a, std::string& e) {
    float v[4] = {0, 0, 0, 0};
    if (a.size() != 4 || !parseNumber(a[0], v[0]) || !parseNumber(a[1], v[1]) ||
        !parseNumber(a[2], v[2]) || !parseNumber(a[3], v[3])) {
      e = "expected: swipe X1 Y1 X2 Y2";
      return false;
    }
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(engine::Vec2(v[0], v[1]));
    for (int i = 1; i <= kSwipeSteps; ++i) {
      frame();
      // Each step moves a tenth of the way: from (0, 0) to (100, 50) the first move goes to (10,
      // 5) and the tenth to (100, 50), where the touch then ends. The whole swipe runs eleven
      // frames.
      const float f = static_cast<float>(i) / kSwipeSteps;
      touches->touchMoved(engine::Vec2(v[0] + (v[2] - v[0]) * f, v[1] + (v[3] - v[1]) * f));
    }
    touches->touchEnded(engine::Vec2(v[2], v[3]));
    frame();
    return true;
  });
  driver.addCommand("buyprop", [](Args a, std::string& e) {
    // A wrong argument count or text without a leading number gives 0, which is then looked up
    // like any other N; a null button is what raises the error.
    const int n = a.size() == 1 ? std::atoi(a[0].c_str()) : 0;
    TWPropLayer* shop = propShop();
    engine::MenuItem* buy = shop ? shop->getBuyButton(n) : nullptr;
    if (!buy) {
      e = shop ? "expected: buyprop N with N in 1..6" : "the prop shop is not up";
      return false;
    }
    const engine::Size s = buy->getContentSize();
    // The tap goes to the button's centre, taken in its own space and turned into world space: for
    // a size of 80 by 40, the local point (40, 20). True means the tap was sent, not that anything
    // was bought.
    tapAt(buy->convertToWorldSpace(engine::Vec2(0.5f * s.width, 0.5f * s.height)));
    return true;
  });
  driver.addCommand("shop", [](Args a, std::string& e) {
    if (a.size() != 1 || (a[0] != "hero" && a[0] != "props")) {
      e = "expected: shop hero|props";
      return false;
    }
    return openShop(a[0], e);
  });
}

void dump(cJSON* root) {
  if (TWRoleSelectLayer* shop = heroShop()) {
    const TWRoleSelectLayer::CardState s = shop->cardState();
    cJSON* o = cJSON_AddObjectToObject(root, "roleSelect");
    cJSON_AddNumberToObject(o, "hero", s.hero);
    cJSON_AddBoolToObject(o, "owned", s.owned);
    cJSON_AddNumberToObject(o, "level", s.level);
    cJSON_AddNumberToObject(o, "maxLevel", s.maxLevel);
    cJSON_AddNumberToObject(o, "price", s.price);
    cJSON_AddBoolToObject(o, "button", s.buttonShown);
    cJSON_AddBoolToObject(o, "maxMarks", s.maxMarksShown);
    cJSON_AddNumberToObject(o, "life", s.figures[0]);
    cJSON_AddNumberToObject(o, "attack", s.figures[1]);
    cJSON_AddNumberToObject(o, "skill", s.figures[2]);
  } else {
    cJSON_AddNullToObject(root, "roleSelect");
  }
  if (TWPropLayer* shop = propShop()) {
    cJSON* o = cJSON_AddObjectToObject(root, "props");
    cJSON* stocks = cJSON_AddArrayToObject(o, "stocks");
    // Props count from 1 but the array from 0, so the stock of prop n sits at index n - 1.
    for (int n = 1; n <= TWPropLayer::kStockedProps; ++n)
      cJSON_AddItemToArray(stocks, cJSON_CreateNumber(shop->getShownStock(n)));
    cJSON_AddStringToObject(o, "description", shop->getDescription().c_str());
    // The lottery box's prize once drawn, while the box is up.
    auto* box = dynamic_cast<TWPropLotteryLayer*>(shop->getChildByTag(TWPropLayer::kTagLottery));
    // The cast of a missing child is null too, so no box and a box without a result both dump as
    // null.
    if (box && box->getResult() != LotteryTable::kNoResult)
      cJSON_AddNumberToObject(o, "box", box->getResult());
    else
      cJSON_AddNullToObject(o, "box");
  } else {
    cJSON_AddNullToObject(root, "props");
  }
}

const bool registered = registerDriverPart({"shops", install, dump});

}  // namespace
