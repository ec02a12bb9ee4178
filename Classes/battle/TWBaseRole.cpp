#include "battle/TWBaseRole.h"

#include <cstdio>
#include <string>
#include <vector>

#include "battle/HeroFigures.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrameCache.h"
#include "frame/UserData.h"

using namespace engine;

namespace {

const char* const kAnimationNames[4] = {"normal", "attack", "cry", "win"};

// The idle loop keeps the overlay hidden most of the time: a blink of the
// normal frames every two seconds or so, the pause drawn anew each time the
// loop is built so that two figures on the field do not blink in step.
constexpr float kBlinkFade = 0.1f;
constexpr float kBlinkHold = 0.2f;
constexpr float kIdlePause = 2.0f;
constexpr float kRestAfterShow = 1.0f;

}  // namespace

TWBaseRole* TWBaseRole::create(int id) {
  TWBaseRole* role = nullptr;
  switch (id) {
    case 2:
      role = new TWRole2();
      break;
    case 3:
      role = new TWRole3();
      break;
    case 4:
      role = new TWRole4();
      break;
    case 5:
      role = new TWRole5();
      break;
    case 6:
      role = new TWRole6();
      break;
    case 7:
      role = new TWRole7();
      break;
    case 8:
      role = new TWRole8();
      break;
    default:
      role = new TWRole1();
      break;
  }
  role->initRole();
  role->autorelease();
  return role;
}

// A show ends by calling back into this role; the overlay may outlive it for
// as long as its actions hold it.
TWBaseRole::~TWBaseRole() {
  if (overlay) overlay->stopAllActions();
}

TWBaseRole::FrameCounts TWBaseRole::frameCountsOf(int n) { return HeroFigures::row(n).frames; }

Animation* TWBaseRole::getAnimation(RoleAnimation which) const {
  return animations[static_cast<int>(which)].get();
}

bool TWBaseRole::buildFigure(int n) {
  roleNumber = (n >= 1 && n <= 8) ? n : 1;
  char name[64];
  std::snprintf(name, sizeof name, "ui_people%d.png", roleNumber);
  // A missing figure frame leaves an empty sprite: the battle goes on without
  // the picture rather than without the role.
  if (!initWithSpriteFrameName(name)) {
    engine::log("[TWBaseRole::initRole] role %d has no figure frame %s", roleNumber, name);
    Sprite::init();
  }

  std::snprintf(name, sizeof name, "ui_people%d_normal1.png", roleNumber);
  overlay = Sprite::createWithSpriteFrameName(name);
  if (!overlay) overlay = Sprite::create();
  overlay->setAnchorPoint(Vec2(0.5f, 1.0f));
  const Size size = getContentSize();
  overlay->setPosition(Vec2(size.width * 0.5f, size.height));
  addChild(overlay);

  const FrameCounts counts = frameCountsOf(roleNumber);
  const int frames[4] = {counts.normal, counts.attack, counts.cry, counts.win};
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  for (int a = 0; a < 4; ++a) {
    std::vector<SpriteFrame*> list;
    for (int i = 1; i <= frames[a]; ++i) {
      std::snprintf(name, sizeof name, "ui_people%d_%s%d.png", roleNumber, kAnimationNames[a], i);
      SpriteFrame* frame = cache->spriteFrameByName(name);
      if (frame) {
        list.push_back(frame);
      } else {
        engine::logMissingResource("sprite frame", name);
      }
    }
    animations[a] = Animation::createWithSpriteFrames(list, kFrameDelay);
  }
  return true;
}

bool TWBaseRole::initRole() { return buildFigure(1); }

void TWBaseRole::playNormalAnimate() {
  engine::log("[TWBaseRole::playNormalAnimate]. override me");
}
void TWBaseRole::playAttackAnimate() {
  engine::log("[TWBaseRole::playAttackAnimate]. override me");
}
void TWBaseRole::playCryAnimate() { engine::log("[TWBaseRole::playCryAnimate]. override me"); }
void TWBaseRole::playWinAnimate() { engine::log("[TWBaseRole::playWinAnimate]. override me"); }
void TWBaseRole::playBeatenAnimate() {
  engine::log("[TWBaseRole::playBeatenAnimate]. override me");
}
void TWBaseRole::playDeadAnimate() { engine::log("[TWBaseRole::playDeadAnimate]. override me"); }

void TWBaseRole::playAttackSound() {}
void TWBaseRole::playCrySound() {}
void TWBaseRole::playWinSound() {}
void TWBaseRole::playBeatenSound() {}
void TWBaseRole::playDeadSound() {}

void TWBaseRole::playIdleLoop() {
  if (!overlay) return;
  overlay->stopAllActions();
  overlay->setOpacity(0);
  const float pause = kIdlePause + engine::random().unitFloat();
  overlay->runAction(RepeatForever::create(Sequence::create(
      Animate::create(getAnimation(RoleAnimation::Normal)), FadeIn::create(kBlinkFade),
      DelayTime::create(kBlinkHold), FadeOut::create(kBlinkFade), DelayTime::create(pause))));
}

void TWBaseRole::playOnce(RoleAnimation which, unsigned loops) {
  if (!overlay) return;
  overlay->stopAllActions();
  FiniteTimeAction* frames = Animate::create(getAnimation(which));
  if (loops > 1) frames = Repeat::create(frames, loops);
  // The virtual call, so a class that dresses up its idle loop gets it back.
  overlay->runAction(Sequence::create(FadeIn::create(kBlinkFade), frames,
                                      DelayTime::create(kRestAfterShow),
                                      CallFunc::create([this] { playNormalAnimate(); })));
}

void TWBaseRole::playRoleSound(const char* file) { UserData::getInstance()->playSound(file); }
