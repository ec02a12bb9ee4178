/*
 * The tag travels from scene() through create() into init(), which puts up the animated picture
 * and schedules one delayed call; that call picks the next scene by the stored tag. The target
 * scene is built only when the call fires, so the loading scene does not wait for it.
 */
#include "frame/TWChangeScenes.h"

#include "engine/Animate.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TransitionFade.h"
#include "frame/GameHelpers.h"
#include "frame/SceneFactory.h"
#include "frame/UserData.h"

engine::Scene* TWChangeScenes::scene(int tag) {
  engine::Scene* s = engine::Scene::create();
  if (TWChangeScenes* layer = create(tag)) s->addChild(layer);
  return s;
}

TWChangeScenes* TWChangeScenes::create(int tag) {
  auto* layer = new TWChangeScenes();
  return engine::autoreleasedIf(layer, layer->init(tag));
}

bool TWChangeScenes::init(int tag) {
  if (!engine::Layer::init()) return false;
  sceneTag = tag;

  // The picture is a strip of ten 128 × 128 frames; without it the change
  // still happens, only nothing spins meanwhile.
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  if (engine::Sprite* loading =
          engine::Sprite::create("ui_loading.png", engine::Rect(0, 0, 128, 128))) {
    loading->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    addChild(loading);
    // The sheet is 1280 = 10 × 128 wide and a single row 128 high. A picture of another size needs
    // these numbers and the 128 × 128 rectangle above changed together.
    if (engine::Animate* spin =
            spriteAction(loading->getTexture(), 1280, 128, 1, 10, 1, 10, 0.12f)) {
      loading->runAction(engine::RepeatForever::create(spin));
    }
  }

  scheduleOnce(
      "ChaneScene", [this](float) { ChaneScene(); }, kLoadingSeconds);
  return true;
}

void TWChangeScenes::ChaneScene() {
  engine::Director* director = engine::Director::getInstance();
  switch (sceneTag) {
    case kMainSceneTag:
      director->replaceScene(createMainScene());
      break;
    case kGameSceneTag:
      // The music stops before createGameScene() runs in the next statement, so music started
      // while that scene is being built is not cut off.
      UserData::getInstance()->stopMusic();
      director->replaceScene(engine::TransitionFade::create(0.5f, createGameScene()));
      break;
    default:
      engine::log("TWChangeScenes: no scene for tag %d, staying", static_cast<int>(sceneTag));
      break;
  }
}
