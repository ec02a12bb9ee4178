/*
 * Creates flying items and holds the picture setups they share. create picks the class for a kind
 * and calls its virtual initItem, which hands over to initAttackItem in the attack stars and to
 * initAnimatedItem in animated items. An attack star also schedules update, which then moves its
 * satellites once a frame. Satellites are held twice, as children of the star and in the
 * satellites vector, and the destructor lets go of both.
 */
#include "battle/TWBaseItem.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "battle/AttackItems.h"
#include "battle/FlyingItems.h"
#include "battle/RoleTables.h"
#include "battle/TWAttackEffectItem.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {

// An attack star turns a quarter anticlockwise every 0.8 s; its satellites go
// round it 8 degrees a frame and spin slowly against it.
constexpr float kStarSpinTime = 0.8f;
constexpr float kStarSpinAngle = -90.0f;
constexpr float kSatelliteScale = 0.5f;
constexpr float kOrbitStep = -8.0f;
constexpr float kSatelliteSpin = -1.0f;

constexpr double kPi = 3.14159265358979323846;

}  // namespace

TWBaseItem* TWBaseItem::create(K_Item_Type kind, int n) {
  TWBaseItem* item = nullptr;
  switch (kind) {
    case K_Item_Coin:
      item = new TWCoinItem();
      break;
    case K_Item_Hammer:
      item = new TWHammerItem();
      break;
    case K_Item_Bomb:
      item = new TWBombItem();
      break;
    case K_Item_Heart:
      item = new TWHeartItem();
      break;
    case K_Item_Beer:
      item = new TWBeerItem();
      break;
    case K_Item_Chicken:
      item = new TWChickenItem();
      break;
    case K_Item_Attack1:
      item = new TWAttack1Item();
      break;
    case K_Item_Attack2:
      item = new TWAttack2Item();
      break;
    case K_Item_Attack3:
      item = new TWAttack3Item();
      break;
    case K_Item_Attack4:
      item = new TWAttack4Item();
      break;
    case K_Item_Attack5:
      item = new TWAttack5Item();
      break;
    case K_Item_Attack6:
      item = new TWAttack6Item();
      break;
    case K_Item_Attack7:
      item = new TWAttack7Item();
      break;
    case K_Item_Attack8:
      item = new TWAttack8Item();
      break;
  }
  // The switch has no default, so a kind without a case, such as a bad number cast to the enum,
  // arrives here as null.
  if (!item) {
    log("TWBaseItem: no item of kind %d", static_cast<int>(kind));
    return nullptr;
  }
  item->itemType = kind;
  // A failed initItem, for example on a missing frame, gives the caller null, so callers have to
  // check.
  return autoreleasedIf(item, item->initItem(n));
}

TWBaseItem::~TWBaseItem() {
  // The vector's reference keeps each satellite alive while it is taken off its parent.
  for (auto& satellite : satellites)
    if (satellite->getParent()) satellite->removeFromParent();
  satellites.clear();
}

// The base has no picture of its own: a class that does not override this cannot be made through
// create.
bool TWBaseItem::initItem(int n) {
  (void)n;
  return false;
}

Vec2 TWBaseItem::satellitePosition(float angleDegrees) const {
  // The orbit is centred on the item's middle: for a 40 x 40 item, 0 degrees gives (60, 20) and 90
  // degrees gives (20, 60).
  const Size size = getContentSize();
  const double a = angleDegrees * kPi / 180.0;
  return Vec2(static_cast<float>(size.width / 2 + size.width * std::cos(a)),
              static_cast<float>(size.height / 2 + size.width * std::sin(a)));
}

void TWBaseItem::update(float dt) {
  (void)dt;
  for (auto& satellite : satellites) {
    // Kept within one turn so the angle never loses precision in a long flight.
    float angle = std::fmod(satellite->getAngle() + kOrbitStep, 360.0f);
    // fmod keeps the sign of its first argument: from 4 degrees the step gives -4, which becomes
    // 356.
    if (angle < 0) angle += 360.0f;
    satellite->setAngle(angle);
    satellite->setPosition(satellitePosition(angle));
    satellite->setRotation(satellite->getRotation() + kSatelliteSpin);
  }
}

bool TWBaseItem::initAnimatedItem(const char* firstFrame, const char* pattern, int frames,
                                  float delay, bool loop) {
  if (!initWithSpriteFrameName(firstFrame)) return false;
  std::vector<SpriteFrame*> list;
  char name[64];
  for (int i = 1; i <= frames; ++i) {
    std::snprintf(name, sizeof name, pattern, i);
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->spriteFrameByName(name))
      list.push_back(f);
    else
      logMissingResource("frame", name);
  }
  itemAnimation = Animation::createWithSpriteFrames(list, delay);
  // With no frame found there is nothing to loop; the item still counts as built and shows its
  // first frame.
  if (loop && itemAnimation && itemAnimation->frameCount() > 0)
    runAction(RepeatForever::create(Animate::create(itemAnimation.get())));
  return true;
}

bool TWBaseItem::initAttackItem(const char* frame, int level) {
  if (!initWithSpriteFrameName(frame)) return false;
  runAction(RepeatForever::create(RotateBy::create(kStarSpinTime, kStarSpinAngle)));
  // Without this the engine would not call update and the satellites would keep their starting
  // angles.
  scheduleUpdate();

  const RoleTables::AttackItemLook look = RoleTables::attackItemLook(level);
  setScale(look.scale);
  for (int k = 0; k < look.satellites; ++k) {
    TWAttackEffectItem* satellite = TWAttackEffectItem::create(frame);
    // The satellites share one frame, so when one cannot be made the rest could not be either.
    if (!satellite) break;
    const float angle = RoleTables::satelliteAngle(look, k);
    satellite->setScale(kSatelliteScale);
    satellite->setAngle(angle);
    satellite->setOwner(this);
    satellite->setPosition(satellitePosition(angle));
    addChild(satellite);
    satellites.emplace_back(satellite);
  }
  return true;
}
