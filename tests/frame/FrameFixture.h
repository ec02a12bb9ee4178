// The frame tests' common set-up: the game fixture's fresh folder, resource
// pack, captured log and seed, with every singleton the frame touches reset
// between tests.
#pragma once

#include "app/AppDelegate.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "frame/SceneFactory.h"
#include "frame/UserData.h"
#include "online/NormalConfig.h"
#include "tests/support/GameTestFixture.h"

class FrameFixture : public GameTestFixture {
 protected:
  // A running empty scene, entered, to hang nodes in.
  engine::Scene* runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    return scene;
  }
};
