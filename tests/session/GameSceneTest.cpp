// The game scene on the virtual clock with every layer of the scene and the
// real resource pack: the level loop (goal, carried-over score, pass and
// fail), the level banner, pausing, the hero's maximum life, the enemy's
// death and its healing, and the colour mission.
#include <cmath>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "battle/Role8LuckyLayer.h"
#include "battle/RoleTables.h"
#include "battle/TWBaseRole.h"
#include "battle/TWEffectLayer.h"
#include "engine/LabelBMFont.h"
#include "frame/GameHelpers.h"
#include "frame/NRVMenu.h"
#include "frame/PackFiles.h"
#include "frame/numLabel.h"
#include "session/LevelTables.h"
#include "session/TWGameUI.h"
#include "session/TWPropLotteryLayer.h"

namespace {

// Adds two shortcuts to the session fixture. A test first writes the stored player data it needs,
// then starts the scene, then moves the clock by hand. That order matters because the scene takes
// its level, score, hero and props from the store as it starts.
class GameScene : public SessionFixture {
 protected:
  // The third stored value is the level and the fourth the score the game begins with. A test that
  // needs further stored keys must save them before calling this. The result can be null, so
  // callers assert on it before use.
  TWGame* startLevelOne(int score = 0) {
    storePlayer(1, 1, 1, score);
    enterAsNewGame(1);
    return startGameScene();
  }

  // The board has ended; gameOver judges the level as the board's timer would.
  void endBoard(TWGame* game) { game->gameOver(); }
};

TEST_F(GameScene, LevelPassedAtItsGoalCarriesTheScoreIntoARunningTotal) {
  // The count is cleared before the scene is built, so the check at the end covers what loading
  // and playing these two levels asked for.
  engine::resetMissingResourceCount();
  TWGame* game = startLevelOne();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getMissionLv(), 1);
  EXPECT_FLOAT_EQ(game->getMissionGoal(), 1000.0f);

  game->updateScore(999.9f);  // truncated to 999: not there yet
  EXPECT_EQ(game->getScore(), 999);
  EXPECT_FALSE(game->getIsPass());
  // The goal is inclusive: 999 + 1 gives exactly 1000, and that already passes.
  game->updateScore(1.0f);
  EXPECT_EQ(game->getScore(), 1000);
  EXPECT_TRUE(game->getIsPass());

  endBoard(game);
  EXPECT_FALSE(game->getIsRunning());
  // The next level is stored at once by gameOver, before the clock moves. The running scene takes
  // up level 2 during the advance that follows.
  EXPECT_EQ(readUserData("TWMissionLv", true), 2);
  director()->advance(kPassToNextGo);

  // Level 2 needs 3000 in total, not 3000 more, and the score was kept.
  EXPECT_EQ(game->getMissionLv(), 2);
  EXPECT_EQ(game->getCurMissionLv(), 2);
  EXPECT_FLOAT_EQ(game->getMissionGoal(), 3000.0f);
  EXPECT_EQ(game->getScore(), 1000);
  EXPECT_TRUE(game->getIsRunning());
  EXPECT_FALSE(game->getIsPass()) << "the go signal of a new level clears the pass";
  // 1000 carried over + 1999 makes 2999, one short of the goal, so the next single point decides
  // the pass.
  game->updateScore(1999.0f);
  EXPECT_FALSE(game->getIsPass());
  game->updateScore(1.0f);
  EXPECT_TRUE(game->getIsPass());
  EXPECT_EQ(logLinesWith("game over screen not built yet"), 0);
  EXPECT_EQ(engine::missingResourceCount(), 0)
      << "every picture, sheet and sound of a level exists";
}

TEST_F(GameScene, LevelShortOfItsGoalFailsAndWaitsForTheGameOverScreen) {
  // A lower best score is stored before the start so that the 700 reached here has something to
  // beat.
  saveUserData("TWMaxScore", 500, true);
  TWGame* game = startLevelOne();
  ASSERT_NE(game, nullptr);
  game->updateScore(700.0f);
  endBoard(game);
  EXPECT_EQ(readUserData("TWMissionLv", true), 1) << "a failed level is not passed on";
  director()->advance(2.5);
  EXPECT_NE(game->getChildByTag(TWGame::kTagGameOver), nullptr) << "the game-over screen is up";
  EXPECT_EQ(readUserData("TWMaxScore", true), 700) << "a new best score is stored";
  TWGameUI* hud = controller()->getGameUI();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->getMenu()->isEnabled());
  EXPECT_EQ(game->getMissionLv(), 1);

  // The revive plays the same level again with the score kept and full life.
  game->run().heroLife = 3.0f;
  // The life was put down to 3 just before, so finding it at the maximum proves that the revive
  // itself refills it. No time passes between the call and the check: the refill is immediate,
  // while play resumes only after the wait below.
  game->gameRevive();
  EXPECT_EQ(game->getReviveCount(), 1);
  EXPECT_FLOAT_EQ(game->getRoleLife(), game->getRoleMaxLife());
  director()->advance(2.5 + 2.05 + 0.3);
  EXPECT_TRUE(game->getIsRunning());
  EXPECT_EQ(game->getScore(), 700);
  EXPECT_FLOAT_EQ(game->getMissionGoal(), 1000.0f);
}

TEST_F(GameScene, ScoreStoredForTheGameIsWhereItStarts) {
  TWGame* game = startLevelOne(2500);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getScore(), 2500);
  game->caculateReward();
  // The expected coins come from the same table function, so this checks that the game hands it
  // its own level and score, not the size of the reward.
  EXPECT_EQ(game->getRewardCoin(), LevelTables::levelRewardCoins(1, 2500));
}

TEST_F(GameScene, LevelBannerNamesTheLevelAndItsGoal) {
  struct Case {
    int level;
    const char* text;
  };
  const Case cases[] = {
      {1, "Levels1\nTargets：1000"},
      {10, "Levels10\nTargets：35000"},
      {100, "Levels100\nTargets：780000"},
      {101, "Levels101\nTargets：795000"},
  };
  for (const Case& c : cases) {
    // The text is built by a static function, so these cases need no scene. The colon after
    // Targets is the full-width character, and the comparison fails if an ordinary one is typed in
    // its place.
    EXPECT_EQ(TWGame::levelBannerText(c.level, LevelTables::missionGoalForLevel(c.level)), c.text);
  }

  storePlayer();
  enterAsNewGame();
  // The scene is run directly here, without the helper, so that the clock can be stopped while the
  // banner is still on screen.
  director()->runWithScene(TWGame::scene());
  // Start-up step 2 comes 2.6 s in; the banner is mid-screen a second later.
  director()->advance(3.8);
  TWGame* game = controller()->getGame();
  ASSERT_NE(game, nullptr);
  engine::LabelBMFont* banner = game->getLevelBanner();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->getString(), "Levels1\nTargets：1000");
  EXPECT_NEAR(banner->getPositionX(), 0.5f * director()->getWinSize().width, 1.0f);
  director()->advance(1.5);
  EXPECT_EQ(game->getLevelBanner(), nullptr) << "the banner goes when the board is filled";
}

TEST_F(GameScene, PauseStopsTheEnemyClockButItemsInFlightStillLand) {
  TWGame* game = startLevelOne();
  ASSERT_NE(game, nullptr);
  TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
  ASSERT_NE(battle, nullptr);
  ASSERT_TRUE(battle->getEnemyRole()->getIsAttack()) << "the enemy has arrived";

  const int before = game->getEnemyNow().interval;
  // The countdown is compared for change and not for an exact value, so the test does not depend
  // on where the enemy's clock stood at the start.
  director()->advance(2.0);
  const int ticking = game->getEnemyNow().interval;
  EXPECT_NE(ticking, before) << "the enemy's countdown runs during play";

  controller()->gamePause();
  const int frozen = game->getEnemyNow().interval;
  const float lifeAtPause = game->getRoleLife();
  TWEffectLayer* effects = controller()->getEffectLayer();
  ASSERT_NE(effects, nullptr);
  const int scoreAtPause = game->getScore();
  // The flight is launched after the pause has begun, which shows that flying items do not depend
  // on the enemy's clock. The score was read before the launch, so the 40 points are measured from
  // a clean starting value.
  effects->createScoreEffect(40, engine::Vec2(320, 300), engine::Vec2(320, 900));
  EXPECT_EQ(game->getRun().flightsOf(GameRun::FlightKind::Score), 1) << "under way";
  // This is ten times the wait that moved the countdown during play, so an unchanged value means a
  // stopped clock and not too short a wait.
  director()->advance(20.0);
  EXPECT_EQ(game->getRun().flightsOf(GameRun::FlightKind::Score), 0) << "landed";
  EXPECT_EQ(game->getEnemyNow().interval, frozen) << "no enemy tick while paused";
  EXPECT_FLOAT_EQ(game->getRoleLife(), lifeAtPause) << "no enemy attack while paused";
  EXPECT_EQ(game->getScore(), scoreAtPause + 40) << "a flying score lands during the pause";

  controller()->gameResume();
  director()->advance(1.05);
  EXPECT_NE(game->getEnemyNow().interval, frozen) << "the clock goes on after the resume";
}

TEST_F(GameScene, LifeBonusPropRaisesTheMaximumByATenthAndTheHeroStartsFull) {
  // The bonus is spent when the hero arrives; from the second level on it
  // certainly applies.
  float maxLife[2] = {0, 0};
  // The first round runs without the prop and the second with it. The fixture is torn down and set
  // up again in between, so the level and score stored by the first round do not reach the second.
  for (int withProp = 0; withProp < 2; ++withProp) {
    if (withProp > 0) {
      TearDown();
      SetUp();
    }
    saveUserData("TWProp5Num", withProp, true);
    TWGame* game = startLevelOne();
    ASSERT_NE(game, nullptr);
    // Level 1 is passed just to get to level 2, where the bonus is certain to be applied.
    game->updateScore(1000.0f);
    game->gameOver();
    director()->advance(kPassToNextGo);
    ASSERT_EQ(game->getMissionLv(), 2);
    EXPECT_EQ(controller()->getRoleTimeLayer()->getIsLifeAdd(), withProp == 1);
    maxLife[withProp] = game->getRoleMaxLife();
    EXPECT_FLOAT_EQ(game->getRoleLife(), game->getRoleMaxLife()) << "the hero starts full";
    // The unraised maximum is the level's base life plus the hero's own life. With a base of 100,
    // for example, the round with the prop has to give 110.
    const float base = RoleTables::heroBaseLifeForLevel(2) + game->getComputedRole().life;
    EXPECT_FLOAT_EQ(maxLife[withProp], withProp ? base * 1.1f : base);
  }
  // Comparing the two rounds with each other keeps the one-tenth rule checked even if the life
  // tables change.
  EXPECT_NEAR(maxLife[1] / maxLife[0], 1.1f, 1e-5f);
}

TEST_F(GameScene, KillingAnEnemyHealsAWoundedHeroByTenUpToTheMaximum) {
  struct Case {
    float life;
    float expected;
  };
  // At 100 there is nothing to heal, 95 + 10 is cut to 100, and 80 + 10 gives 90.
  const Case cases[] = {{100.0f, 100.0f}, {95.0f, 100.0f}, {80.0f, 90.0f}};
  TWGame* game = startLevelOne();
  ASSERT_NE(game, nullptr);
  TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
  for (const Case& c : cases) {
    ASSERT_GT(battle->getEnemyRoleLifeScale(), 0.0f) << "a live enemy is on the field";
    const int enemyLevel = game->getEnemyBase().level;
    // The maximum is forced to 100 so that the expected values do not depend on the hero's tables.
    game->run().heroMaxLife = 100.0f;
    game->run().heroLife = c.life;
    // The damage is far above the enemy's life, so the kill does not hinge on the hero's damage
    // factor, and the remaining life must stop at 0 instead of going negative.
    game->updateEnemyRoleLife(1.0e6f);
    EXPECT_FLOAT_EQ(game->getRoleLife(), c.expected) << "from " << c.life;
    EXPECT_FLOAT_EQ(game->getEnemyNow().life, 0.0f);
    EXPECT_FALSE(battle->getEnemyRole()->getIsAttack());

    // A second hit on the dying enemy is ignored: no second healing.
    game->run().heroLife = 50.0f;
    // From 50, a second healing would show up as 60.
    game->updateEnemyRoleLife(1.0e6f);
    EXPECT_FLOAT_EQ(game->getRoleLife(), 50.0f);

    // The next enemy walks in one level higher.
    director()->advance(1.6);
    EXPECT_EQ(game->getEnemyBase().level, enemyLevel + 1);
    // The second wait lets the new enemy get into place before the next case strikes it.
    director()->advance(1.6);
  }
}

TEST_F(GameScene, EnemyDamageFollowsTheHerosFactor) {
  TWGame* game = startLevelOne();
  ASSERT_NE(game, nullptr);
  const float before = game->getEnemyNow().life;
  game->updateEnemyRoleLife(100.0f);
  const float factor = RoleTables::EnemyLifeAdditionCal(game->getComputedRole().roleID);
  // The damage passed in is multiplied by the factor of the hero in play: with a factor of 1.5, a
  // hit of 100 would take off 150.
  EXPECT_FLOAT_EQ(game->getEnemyNow().life, before - 100.0f * factor);
  // The life bar must show the life left as a share of the enemy's full life, so it has to move
  // together with the number.
  EXPECT_NEAR(controller()->getRoleTimeLayer()->getEnemyRoleLifeScale(),
              game->getEnemyNow().life / game->getEnemyBase().life, 1e-5f);
}

TEST_F(GameScene, HeroDeathStopsTheBattleButNotTheLevel) {
  TWGame* game = startLevelOne();
  ASSERT_NE(game, nullptr);
  TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
  // The hit is 5 more than the life left, so the result also shows that the hero's life stops at
  // 0.
  game->updateMainRoleLife(game->getRoleLife() + 5.0f);
  EXPECT_FLOAT_EQ(game->getRoleLife(), 0.0f);
  EXPECT_FALSE(battle->getEnemyRole()->getIsAttack());
  EXPECT_FLOAT_EQ(battle->getMainRoleLifeScale(), 0.0f);
  // Read after the death, so that the five seconds below measure a clock that should already be
  // standing still.
  const int countdown = game->getEnemyNow().interval;
  director()->advance(5.0);
  EXPECT_EQ(game->getEnemyNow().interval, countdown) << "no enemy clock once the hero is down";

  // The score alone judges the level.
  game->updateScore(1000.0f);
  game->gameOver();
  EXPECT_EQ(readUserData("TWMissionLv", true), 2);
}

TEST_F(GameScene, HeartsHealUpToTheMaximumOnly) {
  TWGame* game = startLevelOne();
  ASSERT_NE(game, nullptr);
  const float maxLife = game->getRoleMaxLife();
  game->run().heroLife = maxLife - 3.0f;
  // Two hearts bring the life from 3 below the maximum to 1 below it. The 50 that follow would
  // overshoot by 49 and are cut at the maximum.
  game->updateHeart(2);
  EXPECT_FLOAT_EQ(game->getRoleLife(), maxLife - 1.0f);
  game->updateHeart(50);
  EXPECT_FLOAT_EQ(game->getRoleLife(), maxLife);
}

TEST_F(GameScene, ExpectedScoreFollowsTheSelection) {
  TWGame* game = startLevelOne();
  ASSERT_NE(game, nullptr);
  TWGameUI* hud = controller()->getGameUI();
  ASSERT_NE(hud, nullptr);
  engine::LabelBMFont* label = hud->getExpectedScoreLabel();
  ASSERT_NE(label, nullptr);
  const Role_Struct& hero = game->getActiveRole();

  // Null pointers are enough here, because the expected score depends on how many pieces are
  // selected and not on which ones.
  game->tipScore(std::vector<TWBaseChess*>(4, nullptr));
  EXPECT_TRUE(label->isVisible());
  const int expected = LevelTables::expectedScore(4, hero.skill, hero.roleID);
  // The formula is written out as a check on the table function: 5 times the square of the count,
  // so 5 * 16 = 80 for four pieces, plus the hero's skill times its factor, with the fraction cut
  // off.
  EXPECT_EQ(expected,
            static_cast<int>(5 * 16 + hero.skill * RoleTables::roleAdditionCal(hero.roleID)));
  EXPECT_EQ(label->getString(), NormalConfig::getInstance()->stringFromKey("ExpectedScore") + "\n" +
                                    std::to_string(expected));

  game->tipScore(std::vector<TWBaseChess*>(1, nullptr));
  EXPECT_FALSE(label->isVisible()) << "a single star promises nothing";
}

TEST_F(GameScene, ColourMissionCountsItsKindUntilTheDaysTarget) {
  saveUserData("TWMission_StarID", 3, true);
  saveUserData("TWMission_StarNum", 398, true);
  TWGame* game = startLevelOne();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getMissionStarKind(), 3);
  EXPECT_FALSE(game->getMissionStarDone());
  // Kind 2 is not the mission's kind and leaves the count at 398; kind 3 then raises it to 399.
  game->run().countMissionStar(2);
  game->run().countMissionStar(3);
  EXPECT_EQ(game->getMissionStarNum(), 399);

  // The stored count is read when the scene starts, so a finished mission needs a fresh fixture
  // with 400 saved beforehand.
  TearDown();
  SetUp();
  saveUserData("TWMission_StarID", 3, true);
  saveUserData("TWMission_StarNum", 400, true);
  game = startLevelOne();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->getMissionStarDone());
  game->run().countMissionStar(3);
  EXPECT_EQ(game->getMissionStarNum(), 400) << "a finished mission counts no more";
}

TEST_F(GameScene, GameSceneFlagsTheSceneAndGivesBackTheStoredHeroWhenItGoes) {
  storePlayer(2, 3);
  enterAsNewGame(2);
  director()->runWithScene(TWGame::scene());
  director()->advance(0.1);
  EXPECT_EQ(UserData::getInstance()->getSceneFlag(), 2);
  TWGame* game = controller()->getGame();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getComputedRole(), RoleTables::computeRole(2, 3));

  // A hero won for this game only is forgotten with the scene.
  UserData::getInstance()->lendHero(7);
  director()->replaceScene(engine::Scene::create());
  // The old scene is given a moment of clock time to leave before its clean-up is checked.
  director()->advance(0.1);
  EXPECT_EQ(UserData::getInstance()->getSelRole(), 2);
  EXPECT_NE(UserData::getInstance()->getSceneFlag(), 2)
      << "the controller's layers went with the scene";
}

TEST_F(GameScene, HeroSixOpensTheLotteryOnceAndHeroEightTheWandBeforeEveryLevel) {
  // Hero 6: the box comes at the start of the game only; play waits for it.
  storePlayer(6);
  enterAsNewGame(6);
  director()->runWithScene(TWGame::scene());
  director()->advance(2.7);  // start-up step 2
  TWGame* game = controller()->getGame();
  ASSERT_NE(game, nullptr);
  EXPECT_NE(TWPropLotteryLayer::findIn(game), nullptr);
  EXPECT_EQ(game->getLevelBanner(), nullptr);
  director()->advance(TWPropLotteryLayer::kLifeTime);
  EXPECT_EQ(TWPropLotteryLayer::findIn(game), nullptr);
  // The box's life time has been spent on top of the normal start-up, since play waits for it.
  // What remains is the usual time to the go signal less the 2.7 s already run.
  director()->advance(kUntilGo - 2.7);
  EXPECT_TRUE(game->getIsRunning());
  game->updateScore(1000.0f);
  game->gameOver();
  // This is the same wait after which hero 8's wand is found below, so a missing box here means
  // that none came, not that the test looked too early.
  director()->advance(1.9);
  EXPECT_EQ(TWPropLotteryLayer::findIn(game), nullptr) << "no box before the next level";

  // Hero 8: the wand before the first level and before the next.
  TearDown();
  SetUp();
  storePlayer(8);
  enterAsNewGame(8);
  director()->runWithScene(TWGame::scene());
  director()->advance(2.7);
  game = controller()->getGame();
  ASSERT_NE(game, nullptr);
  // The cast checks the layer's type as well as its tag, so another node carrying that tag would
  // not do.
  EXPECT_NE(dynamic_cast<Role8LuckyLayer*>(game->getChildByTag(TWGame::kTagRole8Lucky)), nullptr);
  director()->advance(Role8LuckyLayer::kFlightTime);
  EXPECT_EQ(game->getChildByTag(TWGame::kTagRole8Lucky), nullptr);
  director()->advance(kUntilGo - 2.7);
  EXPECT_TRUE(game->getIsRunning());
  game->updateScore(1000.0f);
  game->gameOver();
  director()->advance(1.9);
  EXPECT_NE(game->getChildByTag(TWGame::kTagRole8Lucky), nullptr)
      << "the wand again before level 2";
  // The next level waits for the wand, so its flight time is added to the usual time from a pass
  // to the next go.
  director()->advance(Role8LuckyLayer::kFlightTime + kPassToNextGo);
  EXPECT_TRUE(game->getIsRunning()) << "hero 8 goes on to the next level";
  EXPECT_EQ(game->getMissionLv(), 2);
}

TEST_F(GameScene, AContinuedGameTakesBackItsHeroEnemyAndLifeForItsFirstLevelOnly) {
  storePlayer(1, 1, 4, 12000);
  // The saved game's hero, 3, differs on purpose from the selected hero, 1, so the checks can tell
  // the two apart.
  saveUserData("TWContinueSelRole", 3, true);
  saveUserData("TWIsSave_selectEnemyId", 5, false);
  saveUserData("TWIsSave_enemylife", 400, true);
  saveUserData("TWIsSave_enemyLv", 5, false);
  saveUserData("TWIsSave_Rolelife", 20, true);
  UserData* user = UserData::getInstance();
  user->lendHero(1);
  user->setNewTeach(1);
  // Mode 2 asks for a continued game and has to be set before the scene starts. Using the saved
  // game puts it back to 1, so the next start is a new game.
  user->setStartMode(2);
  TWGame* game = startGameScene();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->getRunHero(), 3);
  EXPECT_EQ(user->getSelRole(), 1) << "the selected hero stays";
  EXPECT_EQ(game->getMissionLv(), 4);
  EXPECT_EQ(game->getScore(), 12000);
  EXPECT_EQ(game->getEnemyBase().id, 5);
  EXPECT_EQ(game->getEnemyBase().level, 5);
  // The enemy's full life comes from the table for its level and is not compared with the saved
  // 400.
  EXPECT_FLOAT_EQ(game->getEnemyBase().life, RoleTables::enemyLifeForLevel(5));
  EXPECT_EQ(game->getEnemyBase().interval, 9) << "the first enemy's pace until the next one comes";
  EXPECT_FLOAT_EQ(game->getRoleLife(), 20.0f);
  EXPECT_EQ(user->getStartMode(), 1) << "the saved board was used";

  // One point is enough: the goal is a running total that the 12000 carried over already covers,
  // and the update makes the game judge it.
  game->updateScore(1.0f);
  game->gameOver();
  director()->advance(kPassToNextGo);
  EXPECT_EQ(game->getMissionLv(), 5);
  EXPECT_FLOAT_EQ(game->getRoleLife(), game->getRoleMaxLife())
      << "the next level starts at full life";
}

TEST_F(GameScene, TheHudShowsTheLevelAndItsGoalAsItComes) {
  // Both ways of starting run in one fixture, so the player data and the start mode are set again
  // in each round.
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode == 1 ? "a new game" : "a continued game");
    storePlayer(1, 1, 7, 12000);
    UserData* user = UserData::getInstance();
    user->lendHero(1);
    user->setNewTeach(1);
    user->setStartMode(mode);
    director()->runWithScene(TWGame::scene());
    // The clock stops long before the go signal, because the labels must be right while the board
    // is still on its way.
    director()->advance(0.1);
    TWGameUI* hud = controller()->getGameUI();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getLevelLabel()->getNum(), 7) << "not 0 while the board comes";
    // The goal label does not take the raw goal, so the expected number goes through the same
    // conversion.
    EXPECT_EQ(hud->getGoalLabel()->getNum(),
              LevelTables::goalLabelValue(LevelTables::missionGoalForLevel(7)));
    EXPECT_EQ(hud->getScoreLabel()->getNum(), 12000);
  }
}

TEST_F(GameScene, TutorialStepsCountEveryActionUpToTheLast) {
  storePlayer();
  saveUserData("TWNewTeach", 0, true);
  saveUserData("TWProp1Num", 3, true);
  saveUserData("TWProp3Num", 2, true);
  // The tutorial has a database of its own. Without it the steps below would mean nothing, so a
  // failed copy ends the test here.
  ASSERT_TRUE(copyData(PackFiles::kTeachDatabase));
  UserData* user = UserData::getInstance();
  user->lendHero(1);
  user->setNewTeach(0);
  user->setStartMode(1);
  TWGame* game = startGameScene();
  ASSERT_NE(game, nullptr);
  director()->advance(1.1);
  EXPECT_EQ(game->getTeachStep(), 1) << "the first step comes a second after the go";
  TWGameUI* hud = controller()->getGameUI();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->getMagicStarCount(), 3);
  // The shown count and the stored count are made to differ, so the values at the end can only
  // come from reading the store again: 9 is cut to 5, while 2 is below the limit and stays.
  hud->setBrushCount(0);
  saveUserData("TWProp1Num", 9, true);
  // Each call moves on one step, so seven calls lead from step 1 to step 8. The tutorial is still
  // stored as unfinished there.
  for (int i = 0; i < 7; ++i) game->TeachGuide_CallBack(nullptr);
  EXPECT_EQ(game->getTeachStep(), 8);
  EXPECT_EQ(readUserData("TWNewTeach", true), 0);
  for (int i = 0; i < 5; ++i) game->TeachGuide_CallBack(nullptr);
  EXPECT_EQ(game->getTeachStep(), TWGame::kLastTeachStep);
  EXPECT_EQ(readUserData("TWNewTeach", true), 1);
  // The last step hands the game its own props back, at most five each.
  EXPECT_EQ(hud->getMagicStarCount(), 5);
  EXPECT_EQ(hud->getBrushCount(), 2);
  // The stored flag is already 1 at this point, but the one held in memory stays 0, so the running
  // game still counts as the tutorial game.
  EXPECT_EQ(user->getNewTeach(), 0) << "the bomb's explosion ends the tutorial game";
}

}  // namespace
