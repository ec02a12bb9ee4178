#include "meta/TWMain.h"

#include "engine/Scene.h"
#include "meta/TWMainController.h"
#include "meta/TWMainLayer.h"

engine::Scene* TWMain::scene() {
  engine::Scene* s = engine::Scene::create();
  TWMain* layer = TWMain::create();
  if (!s || !layer) return nullptr;
  s->addChild(layer);
  return s;
}

TWMain* TWMain::create() {
  TWMain* m = new TWMain();
  if (m->init()) {
    m->autorelease();
    return m;
  }
  delete m;
  return nullptr;
}

bool TWMain::init() {
  if (!Layer::init()) return false;
  TWMainController::getInstance()->mainScene = this;
  if (TWMainLayer* menu = TWMainLayer::create()) addChild(menu, 1);
  return true;
}

TWMain::~TWMain() {
  TWMainController* c = TWMainController::getInstance();
  if (c->mainScene == this) c->mainScene = nullptr;
}

void TWMain::buyCoinButton_CallBack(engine::Ref*) {}

void TWMain::seriesLogin_CallBack(float) {}
