// Common set-up of the props, snapshot and teaching-board tests: the game
// fixture's fresh folder, resource pack, captured log and seed.
// makeScene() builds the part of the game scene the props touch: the board,
// the effects layer and the HUD, without the game layer or the battle line.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/TWEffectLayer.h"
#include "board/BoardGrid.h"
#include "board/DBController.h"
#include "board/TWChessLayer.h"
#include "engine/BMFontConfiguration.h"
#include "engine/KeyValueStore.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "frame/numLabel.h"
#include "online/NormalConfig.h"
#include "session/TWGameUI.h"
#include "tests/support/GameTestFixture.h"
#include "tests/support/GameTestHelpers.h"

class PropsFixture : public GameTestFixture {
 protected:
  PropsFixture() : GameTestFixture(17) {}

  // For tables that need a fresh game per case.
  void restart() {
    TearDown();
    log_.clear();
    scores_.clear();
    rewards_.clear();
    SetUp();
  }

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
    return shownNumber(hud_ ? hud_->getPropBadge(buttonTag) : nullptr, "num1_");
  }

  int effectsPlayed(const std::string& name) const {
    int n = 0;
    for (const auto& e : audio()->eventsOfKind("effect")) n += e.name == name ? 1 : 0;
    return n;
  }

  std::vector<int> scores_;
  std::vector<int> rewards_;
  TWGameUI* hud_ = nullptr;
};
