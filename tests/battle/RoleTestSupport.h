// A battle stage for the figure and battle-line tests: the generated resource
// pack, a fresh writable folder and store, a running scene on the virtual
// clock and the headless sound recorder. Every singleton the battle touches is
// torn down after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessAudio.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "frame/UserData.h"

namespace role_test {

class BattleStage : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tw-battle-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(dir_);
    engine::FileUtils::getInstance()->setResourceRoot(std::string(TW_BINARY_DIR) + "/Resources");
    engine::FileUtils::getInstance()->setSearchPaths({"Texture"});
    engine::seedRandom(7);
    UserData::releaseInstance();
    ASSERT_TRUE(
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("people_animate.plist"));
    scene_ = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene_);
    engine::Director::getInstance()->advance(1.0 / 60);
    audio()->clear();
  }

  void TearDown() override {
    engine::Director::destroyInstance();
    engine::AutoreleasePool::current().drain();
    UserData::releaseInstance();
    engine::AudioEngine::destroyInstance();
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::destroyInstance();
    std::string command = "rm -rf '" + dir_ + "'";
    (void)system(command.c_str());
  }

  static engine::HeadlessAudio* audio() { return engine::AudioEngine::getInstance()->headless(); }
  // Names of the effects played since the recorder was last cleared.
  static std::vector<std::string> playedEffects() {
    std::vector<std::string> names;
    for (const auto& e : audio()->eventsOfKind("effect")) names.push_back(e.name);
    return names;
  }
  static void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }
  static engine::Size win() { return engine::Director::getInstance()->getWinSize(); }

  engine::Scene* scene_ = nullptr;
  std::string dir_;
};

}  // namespace role_test
