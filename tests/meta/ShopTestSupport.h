// What the shop suites share: a main scene running on the virtual clock, a
// player's coins, and touches at a node's centre or along a swipe, given to
// the touch dispatcher as a finger would.
#pragma once

#include <string>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "meta/TWMain.h"
#include "meta/TWMainController.h"
#include "tests/support/GameTestFixture.h"

class ShopFixture : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    UserData::getInstance()->setSceneFlag(1);
    // Today's series reward is taken: no series screen covers the shops.
    saveUserData("TWGetReward", 1, false);
    scene_ = TWMain::scene();
    ASSERT_NE(scene_, nullptr);
    director()->runWithScene(scene_);
    advance(1.0 / 60);
  }

  static TWMain* mainScene() { return TWMainController::getInstance()->mainScene; }
  static void setCoins(int coins) { saveUserData("TWCoinNum", coins, true); }
  static int coins() { return readUserData("TWCoinNum", true); }

  static engine::TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
  // Down and up at the node's centre, a frame each.
  static void tapNode(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size s = node->getContentSize();
    tapAt(node->convertToWorldSpace(engine::Vec2(0.5f * s.width, 0.5f * s.height)));
  }
  static void tapAt(engine::Vec2 p) {
    touches()->touchBegan(p);
    advance(1.0 / 60);
    touches()->touchEnded(p);
    advance(1.0 / 60);
  }
  // Down at x1, moving across in ten steps, up at x2, at height y.
  static void swipe(float x1, float x2, float y) {
    touches()->touchBegan(engine::Vec2(x1, y));
    for (int i = 1; i <= 10; ++i) {
      advance(1.0 / 60);
      touches()->touchMoved(engine::Vec2(x1 + (x2 - x1) * static_cast<float>(i) / 10.0f, y));
    }
    touches()->touchEnded(engine::Vec2(x2, y));
    advance(1.0 / 60);
  }

  engine::Scene* scene_ = nullptr;
};
