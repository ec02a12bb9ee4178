// A battle stage for the figure and battle-line tests: the generated resource
// pack, a fresh writable folder and store, a running scene on the virtual
// clock and the headless sound recorder. Every singleton the battle touches is
// torn down after each test.
#pragma once

#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "frame/PackSheets.h"
#include "frame/UserData.h"
#include "tests/support/GameTestFixture.h"

namespace role_test {

class BattleStage : public GameTestFixture {
 protected:
  BattleStage() : GameTestFixture(7) {}

  void SetUp() override {
    GameTestFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        PackSheets::kPeople.plist));
    scene_ = engine::Scene::create();
    director()->runWithScene(scene_);
    advance(1.0 / 60);
    audio()->clear();
  }

  engine::Scene* scene_ = nullptr;
};

}  // namespace role_test
