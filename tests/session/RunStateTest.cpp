// What a run of the game scene carries from moment to moment: the life bonus
// from the first level on, the enemy's clock only while a board is in play,
// the hero a continued game was saved with, one top-ten entry per run however
// often it is revived, and no prop left armed past the end of a board.
#include <fstream>
#include <string>

#include "SessionFixture.h"
#include "battle/RoleTables.h"
#include "board/TWUsePropClipLayer.h"
#include "engine/TouchDispatcher.h"
#include "online/BestScores.h"
#include "session/TWGameUI.h"

namespace {

class RunState : public SessionFixture {
 protected:
  static void tapCell(TWChessLayer* board, int column, int row) {
    const engine::Vec2 at = board->cellCentreInWorld(column, row);
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();
    touches->touchBegan(at);
    touches->touchEnded(at);
  }

  // A continued level-1 game of hero 1 on a board of column 0 in colour 1
  // (its one group) and ten single stars.
  void storeLastGroupGame() {
    std::ofstream file(dir_ + "/saveData.dat");
    for (int r = 0; r < 10; ++r) file << "1 0 " << r << " 0 0 0 0 0\n";
    file << "2 1 0 0 0 0 0 0\n4 1 1 0 0 0 0 0";
    for (int c = 2; c <= 9; ++c) file << "\n" << (c % 2 ? 2 : 3) << " " << c << " 0 0 0 0 0 0";
    file.close();
    storePlayer();
    saveUserData("TWIsSave", 1, true);
    saveUserData("TWContinueSelRole", 1, true);
    saveUserData("TWIsSave_enemylife", 1000, true);
    saveUserData("TWIsSave_enemyLv", 1, false);
    saveUserData("TWIsSave_Rolelife", 100, true);
    enterAsNewGame();
    UserData::getInstance()->setStartMode(2);
  }
};

TEST_F(RunState, TheLifeBonusCountsFromTheFirstLevel) {
  storePlayer();
  saveUserData("TWProp5Num", 1, true);
  enterAsNewGame();
  TWGame* game = startGameScene();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(controller()->getRoleTimeLayer()->getIsLifeAdd());
  EXPECT_EQ(readUserData("TWProp5Num", true), 0) << "paid for";
  const float base = RoleTables::heroBaseLifeForLevel(1) + game->getComputedRole().life;
  EXPECT_FLOAT_EQ(game->getRoleMaxLife(), base * 1.1f);
  EXPECT_FLOAT_EQ(game->getRoleLife(), game->getRoleMaxLife()) << "the hero starts full";
  EXPECT_FLOAT_EQ(controller()->getRoleTimeLayer()->getMainRoleLifeScale(), 1.0f);
}

TEST_F(RunState, TheEnemyWaitsThroughARevivedLevelsStart) {
  storePlayer();
  enterAsNewGame();
  TWGame* game = startGameScene();
  ASSERT_NE(game, nullptr);
  game->updateScore(300.0f);
  game->gameOver();
  director()->advance(2.5);
  ASSERT_NE(game->getChildByTag(TWGame::kTagGameOver), nullptr);
  game->removeChildByTag(TWGame::kTagGameOver);
  game->gameRevive();
  const int countdown = game->getEnemyNow().interval;
  const float life = game->getRoleLife();
  // The banner crosses and the ready sign runs: no board to play yet.
  for (int second = 0; second < 4; ++second) {
    director()->advance(1.0);
    EXPECT_EQ(game->getEnemyNow().interval, countdown) << "second " << second;
  }
  EXPECT_FALSE(game->getIsRunning());
  EXPECT_FLOAT_EQ(game->getRoleLife(), life);
  director()->advance(1.5);
  ASSERT_TRUE(game->getIsRunning()) << "the go signal";
  director()->advance(2.0);
  EXPECT_LT(game->getEnemyNow().interval, countdown) << "the clock runs with the board";
}

TEST_F(RunState, AContinuedGameFightsWithTheHeroItWasSavedWith) {
  struct Case {
    int saved;     // TWContinueSelRole
    int expected;  // the hero the game fights with
  };
  const Case cases[] = {{3, 3}, {8, 8}, {1, 1}, {0, 1}, {9, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    TearDown();
    SetUp();
    log_.clear();
    storePlayer(1, 2);
    saveUserData("TWRole3_LV", 7, true);
    saveUserData("TWRole8_LV", 4, true);
    saveUserData("TWContinueSelRole", c.saved, true);
    enterAsNewGame(1);
    UserData::getInstance()->setStartMode(2);
    director()->runWithScene(TWGame::scene());
    director()->advance(kUntilGo);
    TWGame* game = controller()->getGame();
    ASSERT_NE(game, nullptr);
    const int level = c.expected == 3 ? 7 : c.expected == 8 ? 4 : 2;
    const Role_Struct want = RoleTables::computeRole(c.expected, level);
    EXPECT_EQ(game->getRunHero(), c.expected);
    EXPECT_EQ(UserData::getInstance()->getSelRole(), 1) << "the selected hero stays";
    EXPECT_EQ(game->getComputedRole(), want);
    EXPECT_EQ(game->getActiveRole(), want) << "life, attack and skill of the saved hero";
    EXPECT_EQ(logLinesWith("is no hero"), c.saved == c.expected ? 0 : 1);
  }
}

TEST_F(RunState, ARevivedRunKeepsOneEntryInTheTopTen) {
  BestScores::write(BestScores::Table{{{500, 4, 9}}});
  storePlayer(1, 3);
  enterAsNewGame();
  TWGame* game = startGameScene();
  ASSERT_NE(game, nullptr);
  game->updateScore(300.0f);
  game->gameOver();
  director()->advance(2.5);
  ASSERT_NE(game->getChildByTag(TWGame::kTagGameOver), nullptr);
  BestScores::Table t = BestScores::read();
  EXPECT_EQ(t[1], (BestScores::Entry{300, 1, 3}));

  // Revived, the run scores 400 more and fails again: one entry of 700.
  game->removeChildByTag(TWGame::kTagGameOver);
  game->gameRevive();
  director()->advance(kUntilGo);
  game->updateScore(400.0f);
  game->gameOver();
  director()->advance(2.5);
  ASSERT_NE(game->getChildByTag(TWGame::kTagGameOver), nullptr);
  t = BestScores::read();
  EXPECT_EQ(t[0], (BestScores::Entry{700, 1, 3}));
  EXPECT_EQ(t[1], (BestScores::Entry{500, 4, 9}));
  EXPECT_EQ(t[2].score, 0) << "no second entry for the same run";
}

TEST_F(RunState, TheEndOfABoardPutsAnArmedPropBack) {
  storeLastGroupGame();
  TWGame* game = startGameScene(kUntilTouchable + 2.0);
  ASSERT_NE(game, nullptr);
  TWChessLayer* board = controller()->getChessLayer();
  TWGameUI* hud = controller()->getGameUI();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(hud, nullptr);
  tapCell(board, 0, 0);
  tapCell(board, 0, 0);
  ASSERT_EQ(board->getRemoveChessCount(), 10) << "the group is bursting";
  // Armed as it could be before the board's end.
  hud->setIsUseBomb(true);
  hud->addChild(TWUsePropClipLayer::create(), TWGameUI::kZPropClip, TWGameUI::kTagPropClip);
  director()->advance(1.0);
  ASSERT_TRUE(board->isBoardOver());
  EXPECT_FALSE(hud->getIsUseBomb());
  EXPECT_EQ(hud->getChildByTag(TWGameUI::kTagPropClip), nullptr) << "no dimming left behind";
}

}  // namespace
