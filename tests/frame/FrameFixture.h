// The frame tests' common set-up: a fresh writable folder, the generated
// resource pack on the search path "Texture", captured log lines, the
// headless audio recorder, and every singleton the frame touches reset
// between tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessAudio.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "frame/AppDelegate.h"
#include "frame/SceneFactory.h"
#include "frame/UserData.h"
#include "online/NormalConfig.h"

class FrameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSingletons();
    char pattern[] = "/tmp/tw-frame-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    files()->setWritablePath(dir_);
    files()->setResourceRoot(TW_BINARY_DIR "/Resources");
    files()->setSearchPaths({"Texture"});
    engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
  }

  void TearDown() override {
    engine::Director::destroyInstance();
    engine::setLogSink(nullptr);
    resetSingletons();
    std::string command = "rm -rf '" + dir_ + "'";
    (void)system(command.c_str());
  }

  static void resetSingletons() {
    engine::Director::destroyInstance();
    UserData::releaseInstance();
    NormalConfig::purge();
    setGameSceneFactory(nullptr);
    setMainSceneFactory(nullptr);
    setSnapshotWriter(nullptr);
    engine::AudioEngine::destroyInstance();
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::AutoreleasePool::current().drain();
  }

  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  static engine::Director* director() { return engine::Director::getInstance(); }
  static engine::HeadlessAudio* audio() { return engine::AudioEngine::getInstance()->headless(); }

  // A running empty scene, entered, to hang nodes in.
  engine::Scene* runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    return scene;
  }

  int logLinesWith(const std::string& text) const {
    int n = 0;
    for (const std::string& line : log_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  std::string dir_;
  std::vector<std::string> log_;
};
