// The game controller: the shared HTTP client's connect time-out, the
// pointers leading to the live layers of the newest game scene, and pausing
// the layers together (the sky excepted).
#include "SessionFixture.h"
#include "app/GameScenes.h"
#include "battle/TWEffectLayer.h"
#include "engine/HttpClient.h"
#include "engine/MoveBy.h"
#include "engine/Sprite.h"
#include "frame/GameHelpers.h"
#include "session/TWGameUI.h"
#include "session/TWMapLayer.h"

namespace {

class Controller : public SessionFixture {};

TEST_F(Controller, CreatingItShortensTheSharedClientsConnectTimeout) {
  director();
  engine::HttpClient::setSharedScheduler(director()->getScheduler());
  ASSERT_NE(engine::HttpClient::getInstance(), nullptr);
  TWGameController::releaseInstance();
  EXPECT_NE(engine::HttpClient::getInstance()->getTimeoutForConnect(), 3) << "the engine's default";
  TWGameController* first = TWGameController::getInstance();
  EXPECT_EQ(engine::HttpClient::getInstance()->getTimeoutForConnect(), 3);
  EXPECT_EQ(TWGameController::getInstance(), first) << "one controller";
}

TEST_F(Controller, WithoutASharedClientItIsCreatedAllTheSame) {
  engine::HttpClient::setSharedScheduler(nullptr);
  engine::HttpClient::destroyInstance();
  TWGameController::releaseInstance();
  TWGameController* c = TWGameController::getInstance();
  ASSERT_NE(c, nullptr);
  // Nothing is registered: pausing and resuming skip every missing layer.
  c->gamePause();
  c->gameResume();
  c->gameOver();
}

TEST_F(Controller, ASecondGameSceneLeadsEveryPointerToItsOwnLayers) {
  storePlayer();
  enterAsNewGame();
  registerGameScenes();
  director()->runWithScene(createGameScene());
  director()->advance(3.0);  // the battle line comes with the first start-up step
  TWGame* firstGame = controller()->getGame();
  ASSERT_NE(firstGame, nullptr);
  ASSERT_NE(controller()->getRoleTimeLayer(), nullptr);
  engine::RefPtr<TWGame> keepFirst(firstGame);  // so the new layers cannot reuse its address

  changeSceneByTag(1);
  director()->advance(1.0);
  changeSceneByTag(2);
  director()->advance(3.0);

  TWGame* game = controller()->getGame();
  ASSERT_NE(game, nullptr);
  EXPECT_NE(game, firstGame);
  EXPECT_EQ(game->getParent(), director()->getRunningScene());
  EXPECT_EQ(UserData::getInstance()->getSceneFlag(), 2);
  ASSERT_NE(controller()->getGameUI(), nullptr);
  ASSERT_NE(controller()->getChessLayer(), nullptr);
  ASSERT_NE(controller()->getEffectLayer(), nullptr);
  ASSERT_NE(controller()->getRoleTimeLayer(), nullptr);
  ASSERT_NE(controller()->getMapLayer(), nullptr);
  EXPECT_EQ(controller()->getGameUI()->getParent(), game);
  EXPECT_EQ(controller()->getChessLayer()->getParent(), game);
  EXPECT_EQ(controller()->getEffectLayer()->getParent(), game);
  EXPECT_EQ(controller()->getRoleTimeLayer()->getParent(), game);
  EXPECT_EQ(controller()->getMapLayer()->getParent(), game);
}

TEST_F(Controller, EveryPointerIsClearedWhenItsLayerGoes) {
  storePlayer();
  enterAsNewGame();
  registerGameScenes();
  director()->runWithScene(createGameScene());
  director()->advance(3.0);
  ASSERT_NE(controller()->getRoleTimeLayer(), nullptr);
  ASSERT_NE(controller()->getMapLayer(), nullptr);

  changeSceneByTag(1);
  director()->advance(1.0);
  EXPECT_EQ(controller()->getGame(), nullptr);
  EXPECT_EQ(controller()->getGameUI(), nullptr);
  EXPECT_EQ(controller()->getChessLayer(), nullptr);
  EXPECT_EQ(controller()->getEffectLayer(), nullptr);
  EXPECT_EQ(controller()->getRoleTimeLayer(), nullptr);
  // The main scene's own sky registers itself in its place: never a stale one.
  ASSERT_NE(controller()->getMapLayer(), nullptr);
  EXPECT_EQ(controller()->getMapLayer()->getRoot(), director()->getRunningScene());

  // The next game has its scene, board and HUD at once, its battle line only
  // with the first start-up step: until then that slot stays empty.
  changeSceneByTag(2);
  director()->advance(0.9);
  ASSERT_NE(controller()->getGame(), nullptr);
  EXPECT_EQ(controller()->getRoleTimeLayer(), nullptr);
  controller()->getGame()->writeSaveStarInfo();
  director()->advance(2.0);
  EXPECT_NE(controller()->getRoleTimeLayer(), nullptr);
}

TEST_F(Controller, LayersSitAtTheirDepths) {
  storePlayer();
  enterAsNewGame();
  TWGame* game = startGameScene();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(controller()->getMapLayer()->getZOrder(), -3);
  EXPECT_EQ(controller()->getRoleTimeLayer()->getZOrder(), 0);
  EXPECT_EQ(controller()->getChessLayer()->getZOrder(), 1);
  EXPECT_EQ(controller()->getEffectLayer()->getZOrder(), 3);
  EXPECT_EQ(controller()->getGameUI()->getZOrder(), 4);
  engine::Node* blocker = game->getChildByTag(TWGame::kTagEatTouch);
  ASSERT_NE(blocker, nullptr) << "the touch blocker stays a moment after the go";
  EXPECT_EQ(blocker->getZOrder(), 3);
  director()->advance(1.2);
  EXPECT_EQ(game->getChildByTag(TWGame::kTagEatTouch), nullptr);
  EXPECT_TRUE(controller()->getChessLayer()->isTouchSwitchOn());
}

TEST_F(Controller, PauseHoldsTheGameClockAndTheBoardButNotTheSky) {
  storePlayer();
  enterAsNewGame();
  TWGame* game = startGameScene();
  ASSERT_NE(game, nullptr);
  TWMapLayer* map = controller()->getMapLayer();
  ASSERT_NE(map, nullptr);
  ASSERT_FALSE(map->getBand(0).empty());
  TWChessLayer* chess = controller()->getChessLayer();
  TWBaseChess* star = chess->getBoardCell(0, 0);
  ASSERT_NE(star, nullptr);

  controller()->gamePause();
  EXPECT_TRUE(game->isScheduled("updateGame"));
  // A star's own action waits for the resume.
  const float y = star->getPositionY();
  star->runAction(engine::MoveBy::create(0.5f, engine::Vec2(0, 30)));
  const float skyX = map->getBand(0)[0]->getPositionX();
  director()->advance(1.0);
  EXPECT_FLOAT_EQ(star->getPositionY(), y);
  EXPECT_NE(map->getBand(0)[0]->getPositionX(), skyX) << "the sky drifts on";

  controller()->gameResume();
  director()->advance(1.0);
  EXPECT_FLOAT_EQ(star->getPositionY(), y + 30);
}

}  // namespace
