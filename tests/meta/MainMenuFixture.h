// The main-menu tests' set-up: the game fixture with a 640 × 960 design, the
// main scene installed for scene tag 1 and a counting stand-in for the game
// scene (tag 2), the external-call codes recorded, and taps at the pictures
// of the buttons, as a finger would press them.
#pragma once

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "frame/SceneFactory.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "meta/TWMain.h"
#include "meta/TWMainController.h"
#include "meta/TWMainLayer.h"
#include "online/ExternalCall.h"
#include "tests/support/GameTestFixture.h"

class MainMenuFixture : public GameTestFixture {
 protected:
  // From the main scene's start until the last button has popped in.
  static constexpr double kUntilButtons = 3.1;

  void SetUp() override {
    GameTestFixture::SetUp();
    director()->setFrameSize(engine::Size(640, 960));
    director()->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::ExactFit);
    setMainSceneFactory(&TWMain::scene);
    setGameSceneFactory(&countedGame);
    gamesBuilt() = 0;
    codes().clear();
    setExternalCallObserver(&recordCode);
    // Today's series reward is taken: no series screen covers the menu.
    saveUserData("TWGetReward", 1, false);
  }

  void TearDown() override {
    setExternalCallObserver(nullptr);
    GameTestFixture::TearDown();
  }

  static int& gamesBuilt() {
    static int n = 0;
    return n;
  }
  static std::vector<std::string>& codes() {
    static std::vector<std::string> all;
    return all;
  }

  // The main scene, run and left until every button has popped in.
  TWMainLayer* runMainMenu() {
    director()->runWithScene(TWMain::scene());
    advance(kUntilButtons);
    return TWMainController::getInstance()->mainLayer;
  }

  // The first visible sprite showing the frame, or null.
  static engine::Sprite* findFrame(const std::string& frame) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (!cache->hasSpriteFrame(frame)) return nullptr;
    return find(director()->getRunningScene(), cache->spriteFrameByName(frame));
  }

  // Touches the centre of the picture down and up, one frame each.
  static bool tapFrame(const std::string& frame) {
    engine::Sprite* s = findFrame(frame);
    if (!s) return false;
    const engine::Size size = s->getContentSize();
    const engine::Vec2 p = s->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    touches->touchBegan(p);
    advance(1.0 / 60);
    touches->touchEnded(p);
    advance(1.0 / 60);
    return true;
  }

  static std::vector<std::string> effectsSinceClear() { return playedEffects(); }

 private:
  static engine::Scene* countedGame() {
    ++gamesBuilt();
    return engine::Scene::create();
  }
  static void recordCode(const char* code) { codes().push_back(code); }

  static engine::Sprite* find(engine::Node* node, const engine::SpriteFrame* frame) {
    if (!node || !node->isVisible()) return nullptr;
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (sprite && sprite->isFrameDisplayed(frame)) return sprite;
    for (engine::Node* child : node->getChildren())
      if (engine::Sprite* found = find(child, frame)) return found;
    return nullptr;
  }
};
