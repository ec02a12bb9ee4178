// The battle line: where hero and enemy stand and how they walk in, the order
// and the figures of the enemy waves, the enemy's attack clock, the hero swap
// of the in-game lottery and the bonus props spent when a hero arrives.
// The other layers of the game scene are left out unless a test needs one;
// the game scene itself is a bare TWGame whose numbers the test sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "RoleTestSupport.h"
#include "battle/RoleTables.h"
#include "battle/TWBaseRole.h"
#include "battle/TWEffectLayer.h"
#include "battle/TWRoleTimeLayer.h"
#include "board/TWChessLayer.h"
#include "engine/AutoreleasePool.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "frame/PackSheets.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"

using engine::Vec2;

namespace {

// The game scene's numbers without its layers.
class BareGame : public TWGame {
 public:
  BareGame() = default;
};

class BattleTimeline : public role_test::BattleStage {
 protected:
  void SetUp() override {
    BattleStage::SetUp();
    TWGameController::releaseInstance();
    UserData::getInstance()->setNewTeach(1);  // past the tutorial unless a test says otherwise
    UserData::getInstance()->lendHero(1);
  }
  void TearDown() override {
    engine::Director::destroyInstance();
    engine::AutoreleasePool::current().drain();
    if (game_) game_->release();
    game_ = nullptr;
    TWGameController::releaseInstance();
    BattleStage::TearDown();
  }

  TWRoleTimeLayer* makeLayer() {
    TWRoleTimeLayer* layer = TWRoleTimeLayer::create();
    EXPECT_NE(layer, nullptr);
    if (layer) scene_->addChild(layer);
    return layer;
  }
  // A running level with the first enemy of the layer, as the game scene's
  // first start-up step leaves it.
  BareGame* makeGame(const TWRoleTimeLayer* layer) {
    game_ = new BareGame();
    // On the stage, as the game scene is: its clock lands what flies.
    scene_->addChild(game_);
    TWGameController::getInstance()->setGame(game_);
    const Enemy_Struct first = RoleTables::firstEnemy(layer->getEnemyID());
    game_->run().enemyBase = first;
    game_->run().enemyNow = first;
    game_->run().heroMaxLife = 100.0f;
    game_->run().heroLife = 100.0f;
    game_->run().isRunning = true;
    return game_;
  }
  TWEffectLayer* makeEffects() {
    TWEffectLayer* effects = TWEffectLayer::create();
    EXPECT_NE(effects, nullptr);
    if (effects) scene_->addChild(effects, 3);
    return effects;
  }
  static bool namePlateShows(const TWRoleTimeLayer* layer, int id) {
    char name[32];
    std::snprintf(name, sizeof name, "people_name%d.png", id);
    return layer->getEnemyNamePlate()->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance()->spriteFrameByName(name));
  }
  // The battle line of the stand-in board: 620 points square, resting 100
  // points above the bottom as a board layer's picture does.
  static float fallbackLine() { return 100.0f + 310.0f + 0.58f * 620.0f; }

  BareGame* game_ = nullptr;
};

// ---- Enemy waves -------------------------------------------------------------------

struct OrderCase {
  const char* what;
  int newTeach;
  int startMode;
  int savedId;  // TWIsSave_selectEnemyId; 0 is what an unset key reads
  std::vector<int> ids;
  int savedLife = 500;  // TWIsSave_enemylife
};

TEST_F(BattleTimeline, EnemiesComeInTurnFromTheFirstOfTheGame) {
  const OrderCase cases[] = {
      {"new game", 1, 1, 0, {2, 3, 4, 5, 6, 7, 8, 1, 2, 3}},
      {"tutorial", 0, 1, 0, {8, 1, 2, 3}},
      {"new game ignores a saved id", 1, 1, 6, {2, 3}},
      {"continued", 1, 2, 5, {5, 6, 7, 8, 1}},
      {"continued tutorial", 0, 2, 3, {3, 4}},
      {"continued without a saved id", 1, 2, 0, {2, 3}},
      // Saved during its death: the game goes on with the one after it.
      {"continued, saved at 0 life", 1, 2, 5, {6, 7}, 0},
  };
  for (const OrderCase& c : cases) {
    UserData::getInstance()->setNewTeach(c.newTeach);
    UserData::getInstance()->setStartMode(c.startMode);
    saveUserData("TWIsSave_selectEnemyId", c.savedId, false);
    saveUserData("TWIsSave_enemylife", c.savedLife, true);
    TWRoleTimeLayer* layer = makeLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(TWGameController::getInstance()->getRoleTimeLayer(), layer);
    const size_t children = layer->getRoleBatch()->getChildrenCount();
    for (size_t i = 0; i < c.ids.size(); ++i) {
      if (i > 0) layer->changeEnemyRole();
      const int id = c.ids[i];
      EXPECT_EQ(layer->getEnemyID(), id) << c.what << " #" << i + 1;
      ASSERT_NE(layer->getEnemyRole(), nullptr);
      EXPECT_EQ(layer->getEnemyRole()->getRoleNumber(), id) << c.what << " #" << i + 1;
      EXPECT_TRUE(namePlateShows(layer, id)) << c.what << " #" << i + 1;
      // The old enemy leaves the batch: hero, enemy and plate stay the only children.
      EXPECT_EQ(layer->getRoleBatch()->getChildrenCount(), children) << c.what;
    }
    layer->removeFromParent();
  }
}

TEST_F(BattleTimeline, EachNewEnemyIsOneLevelUpWithThatLevelsFigures) {
  TWRoleTimeLayer* layer = makeLayer();
  BareGame* game = makeGame(layer);
  // Wounded and half-way to its next attack: none of it carries over.
  Enemy_Struct hurt = game->getEnemyNow();
  hurt.life = 12.0f;
  hurt.interval = 4;
  game->run().enemyNow = hurt;

  layer->changeEnemyRole();
  EXPECT_EQ(game->getEnemyBase(), (Enemy_Struct{3, 2, 2000.0f, 9, 5}));
  EXPECT_EQ(game->getEnemyNow(), game->getEnemyBase());
  for (int level = 3; level <= 11; ++level) layer->changeEnemyRole();
  EXPECT_EQ(game->getEnemyBase(), (Enemy_Struct{4, 11, 3000.0f, 8, 6}));

  // The hundredth enemy, then every one after it: 15000 life, every 3 s, 20 a hit.
  Enemy_Struct hundredth = game->getEnemyBase();
  hundredth.level = 100;
  game->run().enemyBase = hundredth;
  layer->changeEnemyRole();
  EXPECT_EQ(game->getEnemyBase(), (Enemy_Struct{5, 101, 15000.0f, 3, 20}));
  layer->changeEnemyRole();
  EXPECT_EQ(game->getEnemyBase(), (Enemy_Struct{6, 102, 15000.0f, 3, 20}));
  EXPECT_EQ(game->getEnemyNow(), game->getEnemyBase());
}

// ---- Entries --------------------------------------------------------------------------

TEST_F(BattleTimeline, HeroAndEnemyWalkOntoTheBattleLineAndOnlyThenTheEnemyIsReady) {
  TWRoleTimeLayer* layer = makeLayer();
  TWBaseRole* hero = layer->getMainRole();
  TWBaseRole* enemy = layer->getEnemyRole();
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(enemy, nullptr);
  const float line = fallbackLine();
  EXPECT_FLOAT_EQ(layer->battleLineY(), line);
  EXPECT_EQ(hero->getPosition(), Vec2(-hero->getContentSize().width, line));
  EXPECT_EQ(enemy->getPosition(), Vec2(win().width + enemy->getContentSize().width, line));
  EXPECT_FLOAT_EQ(hero->getScale(), 0.9f);
  EXPECT_FLOAT_EQ(enemy->getScale(), 0.9f);
  EXPECT_FLOAT_EQ(layer->getMainRoleLifeScale(), 1.0f);
  EXPECT_FLOAT_EQ(layer->getEnemyRoleLifeScale(), 1.0f);
  EXPECT_EQ(layer->getMainRoleLife()->getAnchorPoint(), Vec2(0.0f, 0.5f));

  advance(1.4);
  EXPECT_FALSE(enemy->getIsAttack());
  advance(0.15);
  EXPECT_TRUE(enemy->getIsAttack());
  EXPECT_FALSE(hero->getIsAttack());
  const Vec2 heroPlace(0.5f * win().width - 0.2f * 620.0f, line);
  const Vec2 enemyPlace(0.5f * win().width + 0.2f * 620.0f, line);
  EXPECT_EQ(layer->mainRolePlace(), heroPlace);
  EXPECT_EQ(layer->enemyRolePlace(), enemyPlace);
  EXPECT_NEAR(hero->getPositionX(), heroPlace.x, 0.01f);
  EXPECT_NEAR(enemy->getPositionX(), enemyPlace.x, 0.01f);

  // The next enemy enters not ready again.
  layer->changeEnemyRole();
  EXPECT_FALSE(layer->getEnemyRole()->getIsAttack());
  advance(1.55);
  EXPECT_TRUE(layer->getEnemyRole()->getIsAttack());
}

TEST_F(BattleTimeline, PlacesFollowTheBoardPicture) {
  TWChessLayer* chess = TWChessLayer::create();
  ASSERT_NE(chess, nullptr);
  scene_->addChild(chess, 1);
  TWRoleTimeLayer* layer = makeLayer();
  const engine::Sprite* board = chess->getChessBoard();
  const Vec2 b = board->getPosition();
  const engine::Size size = board->getContentSize();
  EXPECT_FLOAT_EQ(layer->battleLineY(), b.y + 0.58f * size.height);
  EXPECT_EQ(layer->mainRolePlace(), Vec2(b.x - 0.2f * size.width, b.y + 0.58f * size.height));
  EXPECT_EQ(layer->enemyRolePlace(), Vec2(b.x + 0.2f * size.width, b.y + 0.58f * size.height));
  // The board sliding in does not move the places.
  chess->setPosition(0.0f, -win().height);
  EXPECT_EQ(layer->enemyRolePlace(), Vec2(b.x + 0.2f * size.width, b.y + 0.58f * size.height));
}

// ---- Enemy attacks ----------------------------------------------------------------------

TEST_F(BattleTimeline, EnemyAttacksOnceEveryIntervalOnceReady) {
  TWRoleTimeLayer* layer = makeLayer();
  TWEffectLayer* effects = makeEffects();
  ASSERT_NE(effects, nullptr);
  BareGame* game = makeGame(layer);

  // Still walking in: the clock stands.
  EXPECT_FALSE(layer->updateEnemyAttackTimer());
  EXPECT_EQ(game->getEnemyNow().interval, 9);
  advance(1.6);
  audio()->clear();
  for (int tick = 1; tick <= 8; ++tick) {
    EXPECT_FALSE(layer->updateEnemyAttackTimer()) << tick;
    EXPECT_EQ(game->getEnemyNow().interval, 9 - tick);
  }
  EXPECT_TRUE(playedEffects().empty());
  EXPECT_TRUE(layer->updateEnemyAttackTimer());
  EXPECT_EQ(game->getEnemyNow().interval, 9);
  // Enemy 2 is drawn by role class 2, and the star is thrown with its sound.
  const std::vector<std::string> thrown = playedEffects();
  EXPECT_NE(std::find(thrown.begin(), thrown.end(), "people1_sound3.mp3"), thrown.end());
  EXPECT_NE(std::find(thrown.begin(), thrown.end(), "game_sound_23.mp3"), thrown.end());

  // The star flies at 500 points a second and takes exactly the damage off.
  const float distance = std::fabs(layer->enemyRolePlace().x - layer->mainRolePlace().x);
  advance(distance / 500.0f - 0.05);
  EXPECT_FLOAT_EQ(game->getRoleLife(), 100.0f);
  advance(0.1);
  EXPECT_FLOAT_EQ(game->getRoleLife(), 95.0f);
}

TEST_F(BattleTimeline, EnemyClockStandsWhileTheLevelIsNotInPlayOrTheHeroIsDead) {
  TWRoleTimeLayer* layer = makeLayer();
  BareGame* game = makeGame(layer);
  advance(1.6);
  ASSERT_TRUE(layer->getEnemyRole()->getIsAttack());

  game->run().isRunning = false;
  EXPECT_FALSE(layer->updateEnemyAttackTimer());
  EXPECT_EQ(game->getEnemyNow().interval, 9);

  game->run().isRunning = true;
  game->run().heroLife = 0.0f;
  EXPECT_FALSE(layer->updateEnemyAttackTimer());
  EXPECT_EQ(game->getEnemyNow().interval, 9);

  game->run().heroLife = 1.0f;
  layer->getEnemyRole()->setIsAttack(false);
  EXPECT_FALSE(layer->updateEnemyAttackTimer());
  EXPECT_EQ(game->getEnemyNow().interval, 9);

  // Without a game scene at all there is nothing to count.
  layer->getEnemyRole()->setIsAttack(true);
  TWGameController::getInstance()->setGame(nullptr);
  EXPECT_FALSE(layer->updateEnemyAttackTimer());
}

// ---- Hero switching ----------------------------------------------------------------------

TEST_F(BattleTimeline, LotteryHeroReplacesTheHeroWithAFullBar) {
  TWRoleTimeLayer* layer = makeLayer();
  advance(1.6);
  TWBaseRole* old = layer->getMainRole();
  layer->setMainRoleLifeScale(0.3f);
  ASSERT_FLOAT_EQ(layer->getMainRoleLifeScale(), 0.3f);

  UserData::getInstance()->lendHero(5);
  layer->changeMainRole();
  advance(0.25);
  EXPECT_EQ(layer->getMainRole(), old);  // still walking off
  EXPECT_LT(old->getPositionX(), layer->mainRolePlace().x);
  advance(0.1);
  TWBaseRole* hero = layer->getMainRole();
  ASSERT_NE(hero, nullptr);
  EXPECT_NE(hero, old);
  EXPECT_EQ(hero->getRoleNumber(), 5);
  EXPECT_FLOAT_EQ(hero->getScale(), 0.9f);
  EXPECT_LT(hero->getPositionX(), 0.0f);
  EXPECT_FLOAT_EQ(layer->getMainRoleLifeScale(), 1.0f);
  EXPECT_EQ(layer->getRoleBatch()->getChildrenCount(), 3u);
  advance(1.5);
  EXPECT_NEAR(hero->getPositionX(), layer->mainRolePlace().x, 0.01f);
}

// ---- Bonus props --------------------------------------------------------------------------

TEST_F(BattleTimeline, ScoreBonusIsSpentOneAtEachHeroArrival) {
  // The HUD's sheet holds the prop icons.
  ASSERT_TRUE(
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kUiGame.plist));
  saveUserData("TWProp4Num", 2, true);
  TWRoleTimeLayer* layer = makeLayer();
  TWEffectLayer* effects = makeEffects();
  ASSERT_NE(effects, nullptr);
  advance(1.4);
  EXPECT_EQ(readUserData("TWProp4Num", true), 2);
  EXPECT_FALSE(layer->getIsScoreAdd());

  advance(0.15);
  EXPECT_EQ(readUserData("TWProp4Num", true), 1);
  EXPECT_TRUE(layer->getIsScoreAdd());
  EXPECT_FALSE(layer->getIsLifeAdd());
  EXPECT_NE(layer->getChildByTag(TWRoleTimeLayer::kScorePropIconTag), nullptr);
  EXPECT_EQ(layer->getChildByTag(TWRoleTimeLayer::kLifePropIconTag), nullptr);
  ASSERT_NE(effects->getChildByTag(TWRoleTimeLayer::kVeilTag), nullptr);
  EXPECT_EQ(effects->getChildByTag(TWRoleTimeLayer::kVeilTag)->getOpacity(), 190);
  EXPECT_NE(effects->getEffectBatch()->getChildByTag(K_Item_Beer), nullptr);

  // The beer lands on its icon 4 s later and the veil lifts.
  audio()->clear();
  advance(4.05);
  EXPECT_EQ(effects->getEffectBatch()->getChildByTag(K_Item_Beer), nullptr);
  EXPECT_EQ(effects->getChildByTag(TWRoleTimeLayer::kVeilTag), nullptr);
  EXPECT_EQ(playedEffects(), std::vector<std::string>{"game_sound_5.mp3"});

  // A lottery hero arriving spends the second one.
  UserData::getInstance()->lendHero(3);
  layer->changeMainRole();
  advance(0.3 + 1.55);
  EXPECT_EQ(readUserData("TWProp4Num", true), 0);
  EXPECT_TRUE(layer->getIsScoreAdd());
  EXPECT_NE(effects->getEffectBatch()->getChildByTag(K_Item_Beer), nullptr);
}

TEST_F(BattleTimeline, BothBonusesStackTheirIconsAboveThePauseButton) {
  ASSERT_TRUE(
      engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kUiGame.plist));
  saveUserData("TWProp4Num", 1, true);
  saveUserData("TWProp5Num", 1, true);
  TWRoleTimeLayer* layer = makeLayer();
  advance(1.55);
  EXPECT_EQ(readUserData("TWProp4Num", true), 0);
  EXPECT_EQ(readUserData("TWProp5Num", true), 0);
  EXPECT_TRUE(layer->getIsLifeAdd());
  EXPECT_TRUE(layer->getIsScoreAdd());
  const engine::Node* score = layer->getChildByTag(TWRoleTimeLayer::kScorePropIconTag);
  const engine::Node* life = layer->getChildByTag(TWRoleTimeLayer::kLifePropIconTag);
  ASSERT_NE(score, nullptr);
  ASSERT_NE(life, nullptr);
  EXPECT_FLOAT_EQ(score->getScale(), 0.85f);
  // The stand-in pause button is 60 points high: one height up, then 1.8.
  EXPECT_FLOAT_EQ(score->getPositionX(), life->getPositionX());
  EXPECT_NEAR(life->getPositionY() - score->getPositionY(), 0.8f * 60.0f, 0.01f);
  // No effects layer: the veil lies on the battle line itself.
  EXPECT_NE(layer->getChildByTag(TWRoleTimeLayer::kVeilTag), nullptr);
}

TEST_F(BattleTimeline, WithoutBonusPropsThereIsNoVeilAndNoIcon) {
  TWRoleTimeLayer* layer = makeLayer();
  TWEffectLayer* effects = makeEffects();
  ASSERT_NE(effects, nullptr);
  advance(1.6);
  EXPECT_FALSE(layer->getIsScoreAdd());
  EXPECT_FALSE(layer->getIsLifeAdd());
  EXPECT_EQ(effects->getChildByTag(TWRoleTimeLayer::kVeilTag), nullptr);
  EXPECT_EQ(layer->getChildByTag(TWRoleTimeLayer::kVeilTag), nullptr);
  EXPECT_EQ(layer->getChildByTag(TWRoleTimeLayer::kScorePropIconTag), nullptr);
  EXPECT_EQ(layer->getChildByTag(TWRoleTimeLayer::kLifePropIconTag), nullptr);
  EXPECT_EQ(effects->getEffectBatch()->getChildrenCount(), 0u);
  EXPECT_EQ(readUserData("TWProp4Num", true), 0);
}

}  // namespace
