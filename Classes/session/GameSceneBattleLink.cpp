/*
 * Hands the battle line's questions and moves on to the running game and its HUD. Both are looked
 * up again for each call that needs them, so no pointer outlives a scene. New enemies, ticks,
 * flights and coins go straight into the game's GameRun, while scores, hits and healing go through
 * TWGame's own update methods. With no game, questions answer false and leave their out-parameters
 * untouched, launches answer 0, and the other moves do nothing.
 */
#include "session/GameSceneBattleLink.h"

#include "engine/Action.h"
#include "engine/MenuItemSprite.h"
#include "engine/Sprite.h"
#include "frame/numLabel.h"
#include "session/GameRun.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"
#include "session/TWGameUI.h"

using engine::Vec2;

namespace {

TWGame* liveGame() { return TWGameController::getInstance()->getGame(); }
TWGameUI* liveHud() { return TWGameController::getInstance()->getGameUI(); }

// A node's position in the space of one of its ancestors, so that a layer
// still sliding in does not shift the places taken from it.
Vec2 positionIn(const engine::Node* node, const engine::Node* ancestor) {
  // The way goes through world space because a position is kept in the parent's space; a node
  // without a parent has its position returned as it is.
  const engine::Node* parent = node->getParent();
  if (!parent) return node->getPosition();
  const Vec2 world = parent->convertToWorldSpace(node->getPosition());
  return ancestor ? ancestor->convertToNodeSpace(world) : world;
}

}  // namespace

BattleSceneLink& gameSceneBattleLink() {
  static GameSceneBattleLink link;
  return link;
}

int GameSceneBattleLink::heroInPlay() const { return TWGame::heroInPlay(); }

bool GameSceneBattleLink::activeRole(Role_Struct& role) const {
  const TWGame* game = liveGame();
  if (game) role = game->getActiveRole();
  return game != nullptr;
}

bool GameSceneBattleLink::missionLevel(int& level) const {
  const TWGame* game = liveGame();
  if (game) level = game->getCurMissionLv();
  return game != nullptr;
}

bool GameSceneBattleLink::enemy(Enemy_Struct& base, Enemy_Struct& now) const {
  const TWGame* game = liveGame();
  if (!game) return false;
  base = game->getEnemyBase();
  now = game->getEnemyNow();
  return true;
}

void GameSceneBattleLink::setEnemy(const Enemy_Struct& numbers) {
  if (TWGame* game = liveGame()) {
    game->run().meetEnemy(numbers);
  }
}

// One call feeds in a whole kEnemyTick, so the countdown moves by one step when the enemy may
// attack. The field's boardOver stays false here. True means an attack starts now; its damage
// leaves for the hero only through enemyAttacks().
bool GameSceneBattleLink::enemyTick(bool enemyReady) {
  TWGame* game = liveGame();
  if (!game) return false;
  GameRun::Field field;
  field.enemyReady = enemyReady;
  return game->run().advance(GameRun::kEnemyTick, field) != 0;
}

void GameSceneBattleLink::lifeBonusArrived() {
  if (TWGame* game = liveGame()) game->lifeBonusArrived();
}

// Flight ids start at 1, so 0 can stand for no flight.
int GameSceneBattleLink::launchScoreFlight(int score, double seconds) {
  TWGame* game = liveGame();
  return game ? game->run().launchScore(score, seconds) : 0;
}

int GameSceneBattleLink::enemyAttacks(double seconds) {
  TWGame* game = liveGame();
  return game ? game->run().attackHero(seconds) : 0;
}

void GameSceneBattleLink::addScore(float score) {
  if (TWGame* game = liveGame()) game->updateScore(score);
}

void GameSceneBattleLink::hitEnemy(float damage) {
  if (TWGame* game = liveGame()) game->updateEnemyRoleLife(damage);
}

void GameSceneBattleLink::hitHero(float damage) {
  if (TWGame* game = liveGame()) game->updateMainRoleLife(damage);
}

void GameSceneBattleLink::addRewardCoin(int coins) {
  if (TWGame* game = liveGame()) game->run().rewardCoin += coins;
}

void GameSceneBattleLink::healHero(int life) {
  if (TWGame* game = liveGame()) game->updateHeart(life);
}

// A mark other than LevelPlate is taken as the pause button. The place is in the HUD's own space,
// and both out-parameters are written only when the answer is true.
bool GameSceneBattleLink::hudMark(HudMark mark, Vec2& at, float& height) const {
  TWGameUI* hud = liveHud();
  if (!hud) return false;
  const engine::Node* node = nullptr;
  if (mark == HudMark::LevelPlate)
    node = hud->getLevelPlate();
  else
    node = hud->getPauseButton();
  if (!node) return false;
  at = positionIn(node, hud);
  height = node->getContentSize().height;
  return true;
}

void GameSceneBattleLink::runOnScoreLabel(engine::Action* action) {
  TWGameUI* hud = liveHud();
  if (numLabel* label = hud ? hud->getScoreLabel() : nullptr) label->run_Action(action);
}
