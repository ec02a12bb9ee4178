#include "meta/TWMainLayer.h"

#include "frame/NRVMenu.h"
#include "meta/MissionRules.h"
#include "meta/TWMainController.h"

TWMainLayer* TWMainLayer::create() {
  TWMainLayer* l = new TWMainLayer();
  if (l->init()) {
    l->autorelease();
    return l;
  }
  delete l;
  return nullptr;
}

bool TWMainLayer::init() {
  if (!Layer::init()) return false;
  setName("main");
  TWMainController::getInstance()->mainLayer = this;
  menu = NRVMenu::createWithArray({});
  if (menu) addChild(menu);
  return true;
}

TWMainLayer::~TWMainLayer() {
  TWMainController* c = TWMainController::getInstance();
  if (c->mainLayer == this) c->mainLayer = nullptr;
}

void TWMainLayer::startGameButton_CallBack(engine::Ref*) {}
void TWMainLayer::enterNewGameButton_CallBack(engine::Ref*) {}
void TWMainLayer::cancelNewGameButton_CallBack(engine::Ref*) {}
void TWMainLayer::continueGameButton_CallBack(engine::Ref*) {}
void TWMainLayer::missionButton_callBack(engine::Ref*) {}
void TWMainLayer::changeRoleButton_CallBack(engine::Ref*) {}
void TWMainLayer::helpButton_CallBack(engine::Ref*) {}
void TWMainLayer::rankButton_CallBack(engine::Ref*) {}
void TWMainLayer::socialButton_CallBack(engine::Ref*) {}
void TWMainLayer::settingButton_CallBack(engine::Ref*) {}
void TWMainLayer::settingButtonTouch_CallBack(engine::Node*) {}
void TWMainLayer::soundButton_CallBack(engine::Ref*) {}
void TWMainLayer::musicButton_CallBack(engine::Ref*) {}
void TWMainLayer::menuItemAnimate_CallBack(engine::Node*) {}
bool TWMainLayer::caculateIsRewardDaily() { return MissionRules::isRewardBadgeShown(); }
