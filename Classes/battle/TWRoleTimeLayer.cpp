/*
 * Runs both figures of the battle strip by chained actions: init loads the sheet, builds the batch
 * and sends hero and enemy walking in, and the end of each walk triggers the next step, the bonus
 * props for the hero and the attack timer for the enemy. A swap drops the old figure together with
 * its bar pointer before the new one enters. Game numbers go through the scene link and flying
 * items come from the effect layer, so the stored figures, bars and the effect layer can each be
 * null at times.
 */
#include "battle/TWRoleTimeLayer.h"

#include <cmath>
#include <cstdio>

#include "battle/BattleSceneLink.h"
#include "battle/ItemType.h"
#include "battle/RoleTables.h"
#include "battle/TWBaseItem.h"
#include "battle/TWBaseRole.h"
#include "battle/TWEffectLayer.h"
#include "board/TWChessLayer.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseCurve.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MenuItemSprite.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "frame/GameHelpers.h"
#include "frame/PackSheets.h"
#include "frame/UserData.h"
#include "frame/UserDataStore.h"

using namespace engine;

namespace {

constexpr const char* kRoleSheet = PackSheets::kPeople.plist;
constexpr const char* kRoleTexture = PackSheets::kPeople.texture;
constexpr unsigned kRoleBatchCapacity = 29;
constexpr int kNamePlateDepth = 1;

// Where the battle line stands relative to the board picture.
constexpr float kLineHeightShare = 0.58f;
constexpr float kRoleOffsetShare = 0.2f;

// The pause button's size when the HUD is missing.
constexpr float kFallbackButtonSide = 60.0f;

constexpr float kHeroLeaveTime = 0.3f;

// The bonus props fly in, rest mid-screen and settle on their icons.
constexpr float kPropIconScale = 0.85f;
// The beer waits 0.5 s and then needs 1 + 0.5 + 2 s, so it settles at 4 s, just when the veil's
// kVeilTime ends. The chicken waits 1 s and settles at 4.5 s, so a change to these times shifts
// both against the veil.
constexpr float kPropFlyIn = 1.0f;
constexpr float kPropRest = 0.5f;
constexpr float kPropSettle = 2.0f;
constexpr float kPropSettledScale = 0.25f;
constexpr unsigned char kVeilOpacity = 190;

BattleSceneLink& link() { return gameSceneBattleLink(); }
// Looked up at each use and null when no effect layer lives, so every caller tests it first.
TWEffectLayer* liveEffects() { return TWEffectLayer::live(); }

// The battle line initialised last that has not gone since.
TWRoleTimeLayer* liveLayer = nullptr;

}  // namespace

TWRoleTimeLayer* TWRoleTimeLayer::live() { return liveLayer; }

TWRoleTimeLayer* TWRoleTimeLayer::create() {
  auto* layer = new TWRoleTimeLayer();
  return autoreleasedIf(layer, layer->init());
}

// The entry and exit moves call back into this layer; a role kept alive a
// little longer by its running actions must not call a layer that is gone.
TWRoleTimeLayer::~TWRoleTimeLayer() {
  // A newer layer may have registered itself before this one goes; its entry must then stay.
  if (liveLayer == this) liveLayer = nullptr;
  if (mainRole) mainRole->stopAllActions();
  if (enemyRole) enemyRole->stopAllActions();
}

bool TWRoleTimeLayer::init() {
  if (!Layer::init()) return false;
  // The frames have to be in the cache before the life bars and the name plate below ask for them
  // by name.
  if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kRoleSheet)) {
    engine::log("[TWRoleTimeLayer::init] cannot load %s", kRoleSheet);
    return false;
  }
  roleBatch = SpriteBatchNode::create(kRoleTexture, kRoleBatchCapacity);
  if (!roleBatch) {
    engine::log("[TWRoleTimeLayer::init] cannot load %s", kRoleTexture);
    return false;
  }
  addChild(roleBatch);
  // Registered only after the sheet and the batch have loaded, so a failed init leaves no pointer
  // to a layer that is about to go.
  liveLayer = this;

  mainRole = createMainRoleEntering();

  UserData* run = UserData::getInstance();
  // Start mode 2 continues a saved game and takes the enemy's id from the save. Only the id is
  // used here; the enemy's records are written by changeEnemyRole, for the enemies that follow.
  EnemyID = run->getStartMode() == 2 ? savedEnemy().base.id
                                     : RoleTables::firstEnemyId(run->getNewTeach() == 0, false, 0);
  enemyRole = createEnemyEntering(EnemyID);

  char name[32];
  // The longest int has 11 characters, which makes 26 with the fixed text, so the name fits the
  // buffer with its end mark.
  std::snprintf(name, sizeof name, "people_name%d.png", EnemyID);
  enemyName = Sprite::createWithSpriteFrameName(name);
  // An id without a name picture still gets a sprite, an empty one on the batch's own texture, so
  // that showEnemyName has a plate to change when the next enemy comes.
  if (!enemyName) enemyName = Sprite::createWithTexture(roleBatch->getTexture(), Rect());
  if (enemyName) {
    // The plate hangs right under the HUD's level plate.
    Vec2 at(0.75f * winSize().width, winSize().height - 30.0f);
    float drop = 0.0f;
    Vec2 plate;
    float plateHeight = 0.0f;
    // With the level plate found, the name sits one plate height below it. Otherwise drop stays 0
    // and the name stands at three quarters of the width, 30 points under the top edge.
    if (link().hudMark(BattleSceneLink::HudMark::LevelPlate, plate, plateHeight)) {
      at = plate;
      drop = plateHeight;
    }
    enemyName->setPosition(Vec2(at.x, at.y - drop));
    roleBatch->addChild(enemyName, kNamePlateDepth);
  }
  return true;
}

RoleTables::ContinuedEnemy TWRoleTimeLayer::savedEnemy() {
  return RoleTables::continuedEnemyFromSave(readUserData(UserKey::SaveEnemyId),
                                            readUserData(UserKey::SaveEnemyLv),
                                            readUserData(UserKey::SaveEnemyLife));
}

// ---- Places -------------------------------------------------------------------

float TWRoleTimeLayer::battleLineY() {
  // Only the height of the two places below, used for the starting points off screen, so that a
  // figure walks in level.
  const Rect b = TWChessLayer::restingBoardFrame();
  return b.origin.y + kLineHeightShare * b.size.height;
}

Vec2 TWRoleTimeLayer::mainRolePlace() {
  // The frame's origin.x is the board's centre line, not its left edge. For a 612 x 594 board the
  // hero stands 122.4 points left of the origin and about 344.5 above it.
  const Rect b = TWChessLayer::restingBoardFrame();
  return Vec2(b.origin.x - kRoleOffsetShare * b.size.width,
              b.origin.y + kLineHeightShare * b.size.height);
}

Vec2 TWRoleTimeLayer::enemyRolePlace() {
  const Rect b = TWChessLayer::restingBoardFrame();
  return Vec2(b.origin.x + kRoleOffsetShare * b.size.width,
              b.origin.y + kLineHeightShare * b.size.height);
}

// ---- Figures --------------------------------------------------------------------

Sprite* TWRoleTimeLayer::addLifeBar(TWBaseRole* role) {
  Sprite* frame = Sprite::createWithSpriteFrameName("people_life_1.png");
  Sprite* bar = Sprite::createWithSpriteFrameName("people_life_2.png");
  // Without both pictures the role gets no bar at all. The caller stores the null, and the scale
  // setters and getters below allow for it.
  if (!frame || !bar) {
    engine::log("[TWRoleTimeLayer] life bar frames missing");
    return nullptr;
  }
  const Size roleSize = role->getContentSize();
  frame->setPosition(Vec2(0.5f * roleSize.width, 0.4f * roleSize.height));
  role->addChild(frame);
  // Anchored at its left end, the bar shrinks towards the left when its horizontal scale drops: at
  // 0.5 it fills the left half of its full length.
  bar->setAnchorPoint(Vec2(0.0f, 0.5f));
  bar->setPosition(Vec2(0.0f, 0.5f * frame->getContentSize().height));
  frame->addChild(bar);
  return bar;
}

TWBaseRole* TWRoleTimeLayer::createMainRoleEntering() {
  // The hero is asked for at the moment of entry, so changeMainRole_CallBack gets the newly
  // selected one through the same call.
  TWBaseRole* hero = TWBaseRole::create(link().heroInPlay());
  hero->setScale(kRoleScale);
  hero->setPosition(Vec2(-hero->getContentSize().width, battleLineY()));
  roleBatch->addChild(hero);
  // The props wait for the end of the walk. As this is tied to the entry itself, every hero that
  // arrives, also one swapped in later, spends another prop of each kind still held.
  hero->runAction(
      Sequence::create(EaseBounceOut::create(MoveTo::create(kEntryTime, mainRolePlace())),
                       CallFunc::create([this] { displayAdditionProp(); })));
  mainRoleLife = addLifeBar(hero);
  return hero;
}

TWBaseRole* TWRoleTimeLayer::createEnemyEntering(int id) {
  TWBaseRole* enemy = TWBaseRole::create(id);
  enemy->setScale(kRoleScale);
  enemy->setPosition(Vec2(winSize().width + enemy->getContentSize().width, battleLineY()));
  roleBatch->addChild(enemy);
  // The attack state is switched on only at the end of the walk, so an enemy still on its way in
  // runs no attack timer.
  enemy->runAction(
      Sequence::create(EaseBounceOut::create(MoveTo::create(kEntryTime, enemyRolePlace())),
                       CallFunc::create([this] { changeEnemyAttackState(); })));
  enemyRoleLife = addLifeBar(enemy);
  return enemy;
}

void TWRoleTimeLayer::showEnemyName(int id) {
  if (!enemyName) return;
  char name[32];
  std::snprintf(name, sizeof name, "people_name%d.png", id);
  enemyName->setDisplayFrameName(name);
}

// ---- Enemy waves ----------------------------------------------------------------

void TWRoleTimeLayer::changeEnemyRole() {
  if (enemyRole) {
    // The bar hangs inside the figure and leaves with it, so both pointers are cleared together. A
    // bar pointer left behind would be written to by the next setEnemyRoleLifeScale.
    roleBatch->removeChild(enemyRole);
    enemyRole = nullptr;
    enemyRoleLife = nullptr;
  }
  // The new id must be set before the figure, the plate and the records below, which all use it.
  EnemyID = RoleTables::nextEnemyId(EnemyID);
  enemyRole = createEnemyEntering(EnemyID);
  showEnemyName(EnemyID);

  Enemy_Struct base, now;
  // Without records to read there is no level to count from, and the step is skipped. An enemy of
  // level 3 is followed by one of level 4; at the top of the int range the level stays where it
  // is.
  if (link().enemy(base, now)) {
    // Each new enemy is one level up from the one it replaces, whatever its id.
    link().setEnemy(RoleTables::enemyForLevel(EnemyID, saturatingAdd(base.level, 1)));
  }
}

void TWRoleTimeLayer::changeEnemyAttackState() {
  if (enemyRole) enemyRole->setIsAttack(true);
}

bool TWRoleTimeLayer::updateEnemyAttackTimer() {
  // The clock is ticked even with no enemy or one still walking in; it is then told that none can
  // attack.
  if (!link().enemyTick(enemyRole && enemyRole->getIsAttack())) return false;
  launchEnemyAttack();
  return true;
}

void TWRoleTimeLayer::launchEnemyAttack() {
  Role_Struct hero;
  // With no active hero or no enemy nothing happens, not even the figure's movement.
  if (!link().activeRole(hero) || !enemyRole) return;
  enemyRole->playAttackAnimate();
  enemyRole->playAttackSound();

  if (TWEffectLayer* effects = liveEffects()) {
    // The figures' positions are in the batch's space, while the item flies in world space. The
    // target is fixed at launch: a hero who moves meanwhile is not followed.
    const Vec2 from = roleBatch->convertToWorldSpace(enemyRole->getPosition());
    const Vec2 to =
        roleBatch->convertToWorldSpace(mainRole ? mainRole->getPosition() : mainRolePlace());
    TWBaseItem* item =
        effects->createAttackEffect(RoleTables::attackItemForRole(EnemyID), hero.level, from, to);
    if (item) {
      // One flight time, worked out from the distance, serves both the damage and the picture, so
      // the star arrives when the blow counts. The damage is booked only when there is an item to
      // fly.
      const float distance = std::hypot(to.x - from.x, to.y - from.y);
      const float seconds = RoleTables::attackFlightTime(distance);
      // The run lands the enemy's damage on its clock; the star goes then.
      effects->track(link().enemyAttacks(seconds), item, TWEffectLayer::Arrival::HitOnHero);
      item->runAction(MoveTo::create(seconds, to));
    }
  }
}

// ---- Hero switching ---------------------------------------------------------------

void TWRoleTimeLayer::changeMainRole() {
  if (!mainRole) {
    // With nobody to walk off, the new hero comes in at once.
    changeMainRole_CallBack();
    return;
  }
  // Ends an entry walk still under way along with its closing callback, which would otherwise
  // spend props for a hero who is leaving.
  mainRole->stopAllActions();
  mainRole->runAction(Sequence::create(
      EaseBackIn::create(MoveTo::create(
          kHeroLeaveTime, Vec2(-mainRole->getContentSize().width, mainRole->getPositionY()))),
      CallFunc::create([this] { changeMainRole_CallBack(); })));
}

void TWRoleTimeLayer::changeMainRole_CallBack() {
  if (mainRole) {
    // As with the enemy, the bar goes with its figure, so its pointer is cleared too before the
    // new hero brings his own.
    roleBatch->removeChild(mainRole);
    mainRole = nullptr;
    mainRoleLife = nullptr;
  }
  mainRole = createMainRoleEntering();
}

// ---- Bonus props --------------------------------------------------------------------

void TWRoleTimeLayer::displayAdditionProp() {
  const Size win = winSize();
  // The count is read from the store and written back one lower before the picture flies, so 3
  // beers become 2 even if no effect layer is there to show it.
  const int beers = readUserData({UserKey::PropNum, 4});
  if (beers > 0) {
    IsScoreAdd = true;
    saveUserData({UserKey::PropNum, 4}, beers - 1);
    showAdditionProp(K_Item_Beer, kScorePropIconTag, "ui_game_prop_4.png", 1.0f, true, 0.5f,
                     0.35f * win.width);
  }
  const int chickens = readUserData({UserKey::PropNum, 5});
  if (chickens > 0) {
    IsLifeAdd = true;
    saveUserData({UserKey::PropNum, 5}, chickens - 1);
    // Only the chicken is reported to the game scene here; the beer just sets its flag.
    link().lifeBonusArrived();
    showAdditionProp(K_Item_Chicken, kLifePropIconTag, "ui_game_prop_5.png", 1.8f, false, 1.0f,
                     0.65f * win.width);
  }
  // The flags stay set for the rest of the game, so every later arrival of a
  // hero dims the field again.
  if (!IsScoreAdd && !IsLifeAdd) return;
  Node* host = liveEffects();
  if (!host) host = this;
  // A veil from an earlier arrival may still be up. Two at once would darken the field twice, and
  // the tag would no longer name a single node.
  if (host->getChildByTag(kVeilTag)) host->removeChildByTag(kVeilTag);
  LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, kVeilOpacity));
  // Under the effect batch, so the props fly in bright over a dimmed field.
  const int depth = host == this ? 10 : TWEffectLayer::kBatchDepth - 1;
  host->addChild(veil, depth, kVeilTag);
  veil->runAction(Sequence::create(DelayTime::create(kVeilTime), RemoveSelf::create()));
}

void TWRoleTimeLayer::showAdditionProp(int kind, int iconTag, const char* iconFrame, float iconLift,
                                       bool fromRight, float firstWait, float stopX) {
  const Size win = winSize();
  const Rect b = TWChessLayer::restingBoardFrame();
  Vec2 anchor(b.origin.x - 0.5f * b.size.width + 0.5f * kFallbackButtonSide,
              b.origin.y + 0.5f * b.size.height + 0.5f * kFallbackButtonSide);
  float anchorHeight = kFallbackButtonSide;
  Vec2 pause;
  float pauseHeight = 0.0f;
  if (link().hudMark(BattleSceneLink::HudMark::PauseButton, pause, pauseHeight)) {
    anchor = pause;
    anchorHeight = pauseHeight;
  }
  const Vec2 iconAt(anchor.x, anchor.y + iconLift * anchorHeight);
  // The icon stays on this layer once placed, so a second prop of the kind flies to the one
  // already there.
  if (!getChildByTag(iconTag)) {
    if (Sprite* icon = Sprite::createWithSpriteFrameName(iconFrame)) {
      icon->setScale(kPropIconScale);
      icon->setPosition(iconAt);
      addChild(icon, 1, iconTag);
    }
  }

  TWEffectLayer* effects = liveEffects();
  if (!effects) return;
  TWBaseItem* item = effects->createItemEffect(static_cast<K_Item_Type>(kind));
  if (!item) return;
  item->setTag(kind);
  const float width = item->getContentSize().width;
  // The beer comes in from the right edge, the chicken from the left.
  item->setPosition(Vec2(fromRight ? win.width + width : -width, 0.5f * win.height));
  // The item flies in the effect layer's world space, hence the converted target for the icon.
  // Moving and shrinking to a quarter run side by side, and the effect layer takes the item back
  // only after both.
  item->runAction(Sequence::create(
      DelayTime::create(firstWait),
      EaseBackOut::create(MoveTo::create(kPropFlyIn, Vec2(stopX, 0.5f * win.height))),
      DelayTime::create(kPropRest),
      Spawn::create(MoveTo::create(kPropSettle, convertToWorldSpace(iconAt)),
                    ScaleTo::create(kPropSettle, kPropSettledScale)),
      CallFuncN::create([effects](Node* node) { effects->beerAndChickenItem_CallBack(node); })));
}

// ---- Bars -------------------------------------------------------------------------------

void TWRoleTimeLayer::setMainRoleLifeScale(float share) {
  // The share is used as it comes, without limits, so the caller keeps it between 0 and 1.
  if (mainRoleLife) mainRoleLife->setScaleX(share);
}

void TWRoleTimeLayer::setEnemyRoleLifeScale(float share) {
  if (enemyRoleLife) enemyRoleLife->setScaleX(share);
}

float TWRoleTimeLayer::getMainRoleLifeScale() const {
  // 0 also stands for a missing bar, so it does not by itself mean that the life is used up.
  return mainRoleLife ? mainRoleLife->getScaleX() : 0.0f;
}

float TWRoleTimeLayer::getEnemyRoleLifeScale() const {
  return enemyRoleLife ? enemyRoleLife->getScaleX() : 0.0f;
}

void TWRoleTimeLayer::pause() {}
void TWRoleTimeLayer::resume() {}
