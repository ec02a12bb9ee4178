/*
 * Carries out what the board asks of the rest of the scene: prop state on the HUD, scores and the
 * goal in the run, attacks and pictures in the battle and effect layers. Attacks and carried items
 * come in two halves, a flight in GameRun that holds the value and landing time, and a picture
 * that the effect layer tracks under the same flight id. The two must be given the same duration,
 * or the numbers change before or after the picture gets there. Layers are fetched from the
 * controller when needed, and a missing one drops its part of the work.
 */
#include "session/GameSceneBoardLink.h"

#include "battle/ItemType.h"
#include "battle/RoleTables.h"
#include "battle/TWBaseItem.h"
#include "battle/TWBaseRole.h"
#include "battle/TWEffectLayer.h"
#include "battle/TWRoleTimeLayer.h"
#include "board/TWBaseChess.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/EaseCurve.h"
#include "engine/JumpTo.h"
#include "engine/MoveTo.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "frame/GameHelpers.h"
#include "frame/NRVMenu.h"
#include "frame/UserData.h"
#include "frame/numLabel.h"
#include "rules/MissionRules.h"
#include "session/TWGame.h"
#include "session/TWGameController.h"
#include "session/TWGameUI.h"

using engine::Vec2;

namespace {

Vec2 screenCentre() { return Vec2(winSize().width / 2, winSize().height / 2); }

TWGameController* controller() { return TWGameController::getInstance(); }

// A carried item turns out from its star, waits and turns on to its target:
// three legs of this many seconds.
constexpr float kItemLeg = 1.0f;
// The run gets this as the landing time of hearts and hammers, 3 s in all, so it has to stay the
// sum of the legs in turnOutAndBack().
constexpr float kItemFlightTime = 3 * kItemLeg;
// A carried coin jumps to the centre, rests, and goes to the hero.
constexpr float kCoinJump = 1.0f;
constexpr float kCoinRest = 0.8f;
// With the jump and the rest this makes 1.0 + 0.8 + 1.5 = 3.3 s. The run's flight and the coin's
// actions both use these constants, so changing one keeps them together; adding a leg means adding
// it to the sum as well.
constexpr float kCoinToHero = 1.5f;
// The coin's flight in seconds as its actions add them up (in double).
constexpr double kCoinFlightTime = static_cast<double>(kCoinJump) + kCoinRest + kCoinToHero;

int selectedHero() { return TWGame::heroInPlay(); }

}  // namespace

BoardSceneLink& gameSceneBoardLink() {
  static GameSceneBoardLink link;
  return link;
}

// ---- HUD ---------------------------------------------------------------------------

bool GameSceneBoardLink::bombArmed() const {
  TWGameUI* hud = controller()->getGameUI();
  return hud && hud->getIsUseBomb();
}

void GameSceneBoardLink::disarmBomb() {
  if (TWGameUI* hud = controller()->getGameUI()) hud->setIsUseBomb(false);
}

bool GameSceneBoardLink::magicStarArmed() const {
  TWGameUI* hud = controller()->getGameUI();
  return hud && hud->getIsUseLuckyStar();
}

void GameSceneBoardLink::setMenuEnabled(bool on) {
  TWGameUI* hud = controller()->getGameUI();
  if (hud && hud->getMenu()) hud->getMenu()->setEnabled(on);
}

void GameSceneBoardLink::removePropClip() {
  if (TWGameUI* hud = controller()->getGameUI()) hud->removeChildByTag(TWGameUI::kTagPropClip);
}

// Without a HUD the answer is false, which leaves the touch to the board.
bool GameSceneBoardLink::hudTakesTouch(Vec2 at) const {
  const TWGameUI* hud = controller()->getGameUI();
  return hud && hud->takesTouchWhileArmed(at);
}

void GameSceneBoardLink::bombUsed(bool charged, int stored) {
  TWGameUI* hud = controller()->getGameUI();
  if (!hud) return;
  if (charged) hud->spendProp(GameRun::Prop::Bomb);
  // The badge is set after the spending, so that it reads the count that is left, and it is
  // refreshed even when nothing was charged. It shows the smaller number: with 3 stored and 4 left
  // for this game it says 3.
  hud->setPropBadge(TWGameUI::kTagBomb, std::min(stored, hud->getBombCount()));
}

// Unlike the bomb, the star is spent on each call, and the same call disarms it and takes its clip
// off the HUD.
void GameSceneBoardLink::magicStarUsed(int stored) {
  TWGameUI* hud = controller()->getGameUI();
  if (!hud) return;
  hud->spendProp(GameRun::Prop::MagicStar);
  hud->setPropBadge(TWGameUI::kTagMagicStar, std::min(stored, hud->getMagicStarCount()));
  hud->setIsUseLuckyStar(false);
  hud->removeChildByTag(TWGameUI::kTagPropClip);
}

// The star is disarmed without being spent, so the count and the badge stay as they were.
void GameSceneBoardLink::magicStarPutBack() {
  if (TWGameUI* hud = controller()->getGameUI()) {
    hud->setIsUseLuckyStar(false);
    hud->removeChildByTag(TWGameUI::kTagPropClip);
  }
}

// Null when there is no HUD, so the caller has to check before adding a child; the same goes for
// brushShowHost() and the effect layer.
engine::Node* GameSceneBoardLink::propHost() { return controller()->getGameUI(); }

engine::Node* GameSceneBoardLink::brushShowHost() { return controller()->getEffectLayer(); }

// ---- The game ----------------------------------------------------------------------

void GameSceneBoardLink::teachGuide() {
  if (TWGame* game = controller()->getGame()) game->TeachGuide_CallBack(nullptr);
}

void GameSceneBoardLink::tipScore(const std::vector<TWBaseChess*>& selection) {
  if (TWGame* game = controller()->getGame()) game->tipScore(selection);
}

void GameSceneBoardLink::countColourMission(int kind) {
  if (TWGame* game = controller()->getGame()) game->run().countMissionStar(kind);
}

int GameSceneBoardLink::heroInPlay() const { return TWGame::heroInPlay(); }

// The bonus enters the run as a Bonus flight, which counts towards the goal at once but never
// arrives by itself. It stays under way until scoreComingEnded() is called with the id returned
// here.
int GameSceneBoardLink::scoreComing(int value, float seconds) {
  TWGame* game = controller()->getGame();
  return game ? game->run().launch(GameRun::FlightKind::Bonus, value, seconds) : 0;
}

// endFlight() takes the bonus away without landing it, so the value must go on in the number that
// replaces it or it is lost to the score. An id of 0, from a launch without a game, matches no
// flight.
void GameSceneBoardLink::scoreComingEnded(int flight) {
  if (TWGame* game = controller()->getGame()) game->run().endFlight(flight);
}

BoardRules::HeroAttachment GameSceneBoardLink::heroAttachment() const {
  return RoleTables::heroPower(TWGame::heroInPlay()).attachment;
}

void GameSceneBoardLink::propUsed() { MissionRules::markPropMissionDone(); }

// The two parts don't depend on each other: props are disarmed even when there is no game to tell.
void GameSceneBoardLink::boardEnded() {
  if (TWGame* game = controller()->getGame()) game->boardEnded();
  // A prop still armed would wait over the next board (or the game-over screen).
  if (TWGameUI* hud = controller()->getGameUI()) hud->disarmProps();
}

bool GameSceneBoardLink::goalReached() const {
  // The last group's scores and the bonus are still on their way.
  TWGame* game = controller()->getGame();
  // With 1800 on the HUD, a bonus of 300 waiting and a goal of 2000, the answer is already true,
  // because 1800 + 300 is compared.
  return game && game->getRun().goalReachedWithFlights();
}

void GameSceneBoardLink::scheduleGameOver() {
  TWGame* game = controller()->getGame();
  if (!game) return;
  // The timer is set on the game itself, the same object the callback points to, and fires once
  // after 5 seconds.
  game->scheduleOnce(
      "gameOver", [game](float) { game->gameOver(); }, 5.0f);
}

// ---- Battle --------------------------------------------------------------------------

void GameSceneBoardLink::launchAttack(int groupSize) {
  // A removal becomes an attack only when both fighters stand on the field and the enemy's
  // getIsAttack() holds. The swing is played before the other layers are checked, so the hero
  // still moves when no damage can be sent.
  TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
  TWBaseRole* hero = battle ? battle->getMainRole() : nullptr;
  TWBaseRole* enemy = battle ? battle->getEnemyRole() : nullptr;
  // Between enemies (and after either side has died) a removal is no attack.
  if (!hero || !enemy || !enemy->getIsAttack()) return;
  hero->playAttackAnimate();
  // The attack sound is kept for groups of five stars or more.
  if (groupSize > 4) hero->playAttackSound();

  TWEffectLayer* effects = controller()->getEffectLayer();
  TWGame* game = controller()->getGame();
  if (!effects || !game) return;
  const Role_Struct& role = game->getActiveRole();
  const Vec2 from = worldPosition(hero);
  const Vec2 to = worldPosition(enemy);
  TWBaseItem* attack = effects->createAttackEffect(RoleTables::attackItemForRole(selectedHero()),
                                                   role.level, from, to);
  // Leaving here also means no damage, since the attack enters the run only further down.
  if (!attack) return;
  // The run lands the damage on its clock; the star goes then.
  const float seconds = RoleTables::attackFlightTime(from.distance(to));
  // The run adds 5·n² to the hero's attack, so a group of 5 brings 125 extra damage. The flight
  // time comes from the distance, and the same value drives the picture's move below, so the hit
  // lands as the picture reaches the enemy.
  effects->track(game->run().attackEnemy(groupSize, seconds), attack,
                 TWEffectLayer::Arrival::HitOnEnemy);
  attack->runAction(engine::MoveTo::create(seconds, to));
}

// False only without a game. A missing hero still gives the bonus, which then starts from the
// screen's centre.
bool GameSceneBoardLink::skillBonus(int& value, Vec2& from) const {
  TWGame* game = controller()->getGame();
  if (!game) return false;
  const Role_Struct& role = game->getActiveRole();
  value = RoleTables::skillScoreBonus(role.skill, role.roleID);
  TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
  TWBaseRole* hero = battle ? battle->getMainRole() : nullptr;
  from = hero ? worldPosition(hero) : screenCentre();
  return true;
}

bool GameSceneBoardLink::scorePropActive() const {
  TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
  return battle && battle->getIsScoreAdd();
}

// ---- Effects ---------------------------------------------------------------------------

void GameSceneBoardLink::flyScore(int value, Vec2 from) {
  TWEffectLayer* effects = controller()->getEffectLayer();
  if (!effects) return;
  effects->createScoreEffect(value, from, scoreLabelPosition());
}

void GameSceneBoardLink::showPraise(int groupSize) {
  if (TWEffectLayer* effects = controller()->getEffectLayer()) {
    effects->createEvaluteEffect(groupSize, screenCentre());
  }
}

void GameSceneBoardLink::showBurst(const std::string& frame, Vec2 at) {
  if (TWEffectLayer* effects = controller()->getEffectLayer())
    effects->createBoomEffect(frame.c_str(), at);
}

void GameSceneBoardLink::showRewardLabel(int value) {
  if (TWEffectLayer* effects = controller()->getEffectLayer()) {
    effects->setRewardLabelValue(value);
    effects->setRewardLabelVisible(true);
  }
}

// Changes the number only; whether the label can be seen is left as it is, while showRewardLabel()
// also turns it on.
void GameSceneBoardLink::setRewardLabelValue(int value) {
  if (TWEffectLayer* effects = controller()->getEffectLayer()) {
    effects->setRewardLabelValue(value);
  }
}

void GameSceneBoardLink::showClearBoardEffect() {
  if (TWEffectLayer* effects = controller()->getEffectLayer()) {
    effects->createClearAllChessEffect(screenCentre());
  }
}

// Null when there is no effect layer or it gave no item, so the caller has to check the result.
engine::Node* GameSceneBoardLink::placeBombItem(Vec2 at) {
  TWEffectLayer* effects = controller()->getEffectLayer();
  TWBaseItem* bomb = effects ? effects->createItemEffect(K_Item_Bomb) : nullptr;
  if (bomb) bomb->setPosition(at);
  return bomb;
}

void GameSceneBoardLink::showBombBlast(Vec2 at) {
  if (TWEffectLayer* effects = controller()->getEffectLayer()) {
    effects->createBombEffect("effect_bomb_1.png", at);
  }
}

// Turns what a star carries into flights and pictures. The three flags are tested one after
// another, not as alternatives, so a star with a coin and a heart sends both, each with its own
// flight id.
void GameSceneBoardLink::sendItems(const TWBaseChess& item, Vec2 at) {
  const TWBaseChess* star = &item;
  if (!star->getIsAddCoin() && !star->getIsAddHeart() && !star->getIsAddHammer()) return;
  TWEffectLayer* effects = controller()->getEffectLayer();
  TWRoleTimeLayer* battle = controller()->getRoleTimeLayer();
  TWBaseRole* hero = battle ? battle->getMainRole() : nullptr;
  TWBaseRole* enemy = battle ? battle->getEnemyRole() : nullptr;
  const engine::Size win = winSize();
  // The hero's place is read once, when the item leaves; the item flies to that point even if the
  // hero moves meanwhile. Without a hero a point at 30% of the width and 80% of the height stands
  // in.
  const Vec2 heroAt = hero ? worldPosition(hero) : Vec2(win.width * 0.3f, win.height * 0.8f);
  const Vec2 midway(win.width / 2, win.height * 0.4f);

  // The heart and the hammer turn out to the middle of the screen and back.
  auto turnOutAndBack = [&](engine::Node* item, Vec2 target) {
    item->setScale(0.5f);
    // Builds the sequence without running it, so that each caller can append its own arrival
    // callback. The first move starts from wherever the item stands, which is why callers set its
    // position before running it.
    return engine::Sequence::create(
        engine::Spawn::create(engine::RotateBy::create(kItemLeg, 360.0f),
                              engine::ScaleTo::create(kItemLeg, kItemLeg),
                              engine::MoveTo::create(kItemLeg, midway)),
        engine::DelayTime::create(kItemLeg),
        engine::Spawn::create(engine::RotateBy::create(kItemLeg, 360.0f),
                              engine::ScaleTo::create(kItemLeg, 0.5f),
                              engine::MoveTo::create(kItemLeg, target)));
  };
  // Called once for each kind of item carried, even when its picture could not be made. The hero
  // may be null, so the check is in here and callers need none.
  auto heroCheers = [hero]() {
    if (!hero) return;
    hero->playWinAnimate();
    hero->playWinSound();
  };

  if (star->getIsAddCoin()) {
    playSound("game_sound_10.mp3");
    if (TWBaseItem* coin = effects ? effects->createItemEffect(K_Item_Coin) : nullptr) {
      coin->setPosition(at);
      // A jump to the centre, a rest, the way to the hero.
      TWGame* game = controller()->getGame();
      // The value is 0 because land() draws a coin's worth on arrival. Without a game the id is 0
      // and the coin still flies, but no flight in the run stands behind it.
      const int flight =
          game ? game->run().launch(GameRun::FlightKind::Coin, 0, kCoinFlightTime) : 0;
      effects->track(flight, coin, TWEffectLayer::Arrival::Coin);
      // The callback runs seconds after this method has returned, so it holds the flight id by
      // value, and that id tells it which flight the picture belonged to.
      coin->runAction(engine::Sequence::create(
          engine::JumpTo::create(kCoinJump, screenCentre(), win.height * 0.2f, 5),
          engine::DelayTime::create(kCoinRest),
          engine::EaseBackIn::create(engine::MoveTo::create(kCoinToHero, heroAt)),
          engine::CallFuncN::create(
              [effects, flight](engine::Node* n) { effects->CoinItem_CallBack(n, flight); })));
    }
    heroCheers();
  }
  if (star->getIsAddHeart()) {
    if (TWBaseItem* heart = effects ? effects->createItemEffect(K_Item_Heart) : nullptr) {
      heart->setPosition(at);
      TWGame* game = controller()->getGame();
      // As with the coin, the worth is settled on landing, so the flight leaves with 0.
      const int flight =
          game ? game->run().launch(GameRun::FlightKind::Heart, 0, kItemFlightTime) : 0;
      effects->track(flight, heart, TWEffectLayer::Arrival::Heart);
      heart->runAction(
          engine::Sequence::create(turnOutAndBack(heart, heroAt),
                                   engine::CallFuncN::create([effects, flight](engine::Node* n) {
                                     effects->heartItem_CallBack(n, flight);
                                   })));
    }
    heroCheers();
  }
  if (star->getIsAddHammer()) {
    if (TWBaseItem* hammer = effects ? effects->createItemEffect(K_Item_Hammer) : nullptr) {
      // It strikes the enemy's head, a little to its front.
      Vec2 target(win.width * 0.7f, win.height * 0.8f);
      if (enemy) {
        const engine::Size size = enemy->boundingBox().size;
        // The offset scales with the enemy's size: for a box 100 wide and 200 high the hammer goes
        // 30 to the left of the enemy's position and 100 above it.
        target = worldPosition(enemy) + Vec2(-0.3f * size.width, 0.5f * size.height);
      }
      hammer->setPosition(at);
      // Its score is under way from now, as a flying number's is.
      TWGame* game = controller()->getGame();
      // The score is fixed now, from the hero's present attack, and cut to a whole number. The
      // hammer travels as a Score flight, so it adds to the score, takes no enemy life in the run,
      // and counts for goalReached() before it lands.
      const int score =
          game ? static_cast<int>(RoleTables::hammerScore(game->getActiveRole().attack)) : 0;
      const int flight = game ? game->run().launchScore(score, kItemFlightTime) : 0;
      effects->track(flight, hammer, TWEffectLayer::Arrival::Hammer);
      // Three legs of kItemLeg come before the callback, matching the kItemFlightTime given to the
      // run above.
      hammer->runAction(
          engine::Sequence::create(turnOutAndBack(hammer, target),
                                   engine::CallFuncN::create([effects, flight](engine::Node* n) {
                                     effects->HammerItem_CallBack(n, flight);
                                   })));
    }
    heroCheers();
  }
}

Vec2 GameSceneBoardLink::scoreLabelPosition() const {
  TWGameUI* hud = controller()->getGameUI();
  numLabel* label = hud ? hud->getScoreLabel() : nullptr;
  // The digits hang in the label's batch, where its position is kept.
  if (label && label->getBatchNode())
    return label->getBatchNode()->convertToWorldSpace(label->getPos());
  // With no label to aim at, numbers fly to the middle of the screen's width at 92% of its height.
  return Vec2(winSize().width / 2, winSize().height * 0.92f);
}
