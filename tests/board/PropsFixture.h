// Common set-up of the props, snapshot and teaching-board tests: a fresh
// writable folder, the generated resource pack on the search path "Texture",
// captured log lines, a fixed seed, and every singleton reset between tests.
// makeScene() builds the part of the game scene the props touch: the board,
// the effects layer and the HUD, without the game layer or the battle line.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "board/BoardGrid.h"
#include "board/DBController.h"
#include "board/TWChessLayer.h"
#include "battle/TWEffectLayer.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/BMFontConfiguration.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessAudio.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "frame/numLabel.h"
#include "online/NormalConfig.h"
#include "session/TWGameController.h"
#include "session/TWGameUI.h"


class PropsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resetSingletons();
    char pattern[] = "/tmp/tw-props-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    files()->setWritablePath(dir_);
    files()->setResourceRoot(TW_BINARY_DIR "/Resources");
    files()->setSearchPaths({"Texture"});
    engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
    engine::seedRandom(17);
  }

  void TearDown() override {
    resetSingletons();
    engine::setLogSink(nullptr);
    const std::string command = "chmod -R u+w '" + dir_ + "' 2>/dev/null; rm -rf '" + dir_ + "'";
    (void)system(command.c_str());
  }

  // For tables that need a fresh game per case.
  void restart() {
    TearDown();
    log_.clear();
    scores_.clear();
    rewards_.clear();
    SetUp();
  }

  static void resetSingletons() {
    engine::Director::destroyInstance();
    TWGameController::releaseInstance();
    UserData::releaseInstance();
    DBController::releaseInstance();
    NormalConfig::purge();
    engine::AudioEngine::destroyInstance();
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::BMFontConfiguration::purgeCache();
    engine::AutoreleasePool::current().drain();
  }

  static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
  static engine::Director* director() { return engine::Director::getInstance(); }
  static TWGameController* controller() { return TWGameController::getInstance(); }
  static engine::HeadlessAudio* audio() { return engine::AudioEngine::getInstance()->headless(); }
  static void advance(double seconds) { director()->advance(seconds); }

  // Stored prop stocks, magic star / bomb / brush (read by the HUD at creation).
  static void storeStocks(int magicStar, int bomb, int brush) {
    saveUserData("TWProp1Num", magicStar, true);
    saveUserData("TWProp2Num", bomb, true);
    saveUserData("TWProp3Num", brush, true);
  }

  // A running scene with the board (depth 1, touch on), the effects layer
  // (3) and the HUD (4). newTeach 0 is the tutorial game. The board's rows
  // are given top row first, as BoardGrid::fromRows reads them; none leaves
  // the board empty.
  TWChessLayer* makeScene(std::initializer_list<const char*> rows, int newTeach = 1) {
    return makeScene(BoardGrid::fromRows(rows), newTeach);
  }
  TWChessLayer* makeScene(const BoardGrid& grid, int newTeach = 1) {
    UserData::getInstance()->setNewTeach(newTeach);
    UserData::getInstance()->setStartMode(1);
    engine::Scene* scene = engine::Scene::create();
    director()->runWithScene(scene);
    TWChessLayer* board = TWChessLayer::create();
    EXPECT_NE(board, nullptr);
    if (!board) return nullptr;
    scene->addChild(board, 1);
    TWEffectLayer* effects = TWEffectLayer::create();
    EXPECT_NE(effects, nullptr);
    if (effects) scene->addChild(effects, 3);
    hud_ = TWGameUI::create();
    EXPECT_NE(hud_, nullptr);
    if (hud_) scene->addChild(hud_, 4);
    advance(1.0 / 60);
    board->fillForTest(grid.kind);
    board->setTouchEnabled(true);
    board->setScoreWatcher([this](int value, engine::Vec2) { scores_.push_back(value); });
    board->setRewardWatcher([this](int value) { rewards_.push_back(value); });
    return board;
  }

  // A full touch (down and up) at a point of the screen.
  static void touchAt(engine::Vec2 at) {
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    touches->touchBegan(at);
    touches->touchEnded(at);
  }
  static void tapCell(TWChessLayer* board, int column, int row) {
    touchAt(board->cellCentreInWorld(column, row));
  }
  // The centre of a node in world space.
  static engine::Vec2 centreOf(const engine::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
  }

  // The number a HUD badge shows, read back from the frames of its digits.
  int badge(int buttonTag) const {
    numLabel* label = hud_ ? hud_->getPropBadge(buttonTag) : nullptr;
    if (!label) return -1;
    const auto& digits = label->getDigitSprites();
    int value = 0;
    for (int i = label->getNumCount() - 1; i >= 0; --i) {
      int digit = -1;
      for (int d = 0; d <= 9; ++d) {
        engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->spriteFrameByName("num1_" + std::to_string(d) + ".png");
        if (frame && digits[i]->isFrameDisplayed(frame)) digit = d;
      }
      if (digit < 0) return -1;
      value = value * 10 + digit;
    }
    return value;
  }

  int logLinesWith(const std::string& text) const {
    int n = 0;
    for (const std::string& line : log_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

  int effectsPlayed(const std::string& name) const {
    int n = 0;
    for (const auto& e : audio()->eventsOfKind("effect")) n += e.name == name ? 1 : 0;
    return n;
  }

  std::string dir_;
  std::vector<std::string> log_;
  std::vector<int> scores_;
  std::vector<int> rewards_;
  TWGameUI* hud_ = nullptr;
};
