#include "meta/TWLogo.h"

#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "frame/SceneFactory.h"
#include "frame/UserData.h"
#include "meta/DailyRollover.h"
#include "meta/FirstRunDefaults.h"
#include "online/ServiceConfig.h"

using namespace engine;

Scene* TWLogo::scene() {
  Scene* s = Scene::create();
  if (TWLogo* layer = create()) s->addChild(layer);
  return s;
}

TWLogo* TWLogo::create() {
  TWLogo* layer = new TWLogo();
  return autoreleasedIf(layer, layer->init());
}

TWLogo::TWLogo() { writeFirstRunDefaults(); }

TWLogo::~TWLogo() {
  if (Director::getInstanceIfExists()) TextureCache::getInstance()->removeUnusedTextures();
}

bool TWLogo::init() {
  if (!Layer::init()) return false;
  setName("logo");
  requestConfiguration();

  const Size win = Director::getInstance()->getWinSize();
  const float W = win.width;
  const float H = win.height;
  if (LayerColor* white = LayerColor::create(kBackground)) addChild(white);

  logo = Sprite::create("Logo.png");
  if (!logo) {
    // Without the picture the sequence still runs on an empty sprite, so the
    // main scene comes as it would.
    log("TWLogo: Logo.png missing; the logo time passes on a white screen");
    logo = Sprite::create();
  }
  const float w = logo->getContentSize().width;
  logo->setPosition(-w, 0.5f * H);
  addChild(logo);
  logo->runAction(
      Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { playSound_CallBack(); }),
                       EaseBounceOut::create(MoveTo::create(1.0f, Vec2(0.5f * W, 0.5f * H))),
                       DelayTime::create(2.0f), CallFunc::create([this] { playSound_CallBack(); }),
                       EaseExponentialOut::create(MoveTo::create(1.0f, Vec2(W + w, 0.5f * H))),
                       CallFuncN::create([this](Node* sender) { playLogoFinished(sender); })));
  return true;
}

void TWLogo::requestConfiguration() {
  // The signed request for the model "model", with this layer as the receiver
  // (held until the answer comes); the logo never waits for the answer.
  requestRemoteConfiguration(this, [this](HttpClient* client, HttpResponse* response) {
    getConfCallBack(client, response);
  });
}

void TWLogo::getConfCallBack(HttpClient* client, HttpResponse* response) {
  // The switch, the server's clock and the daily rollover of the login rewards.
  handleModelConfAnswer(client, response);
}

void TWLogo::playSound_CallBack() {
  UserData* user = UserData::getInstance();
  if (soundStep == 0) {
    user->playSound("game_sound_logo.mp3");
    soundStep = 1;
  } else {
    user->playSound("menu_sound_3.mp3");
  }
}

void TWLogo::playLogoFinished(Node*) { Director::getInstance()->replaceScene(createMainScene()); }
