#include "battle/Role8LuckyLayer.h"

#include <cstdio>
#include <utility>

#include "engine/BezierConfig.h"
#include "engine/BezierTo.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeOut.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "frame/EatTouchLayer.h"
#include "frame/GameHelpers.h"
#include "frame/PackSheets.h"
#include "frame/RandomValue.h"

using namespace engine;

namespace {

constexpr const char* kEffectSheet = PackSheets::kEffect.plist;
constexpr const char* kEffectTexture = PackSheets::kEffect.texture;
constexpr const char* kWandFrame = "effect_magicWand.png";
constexpr int kSparkleColours = 5;

// A sparkle turns a quarter every 0.5 + r seconds, and after 0.6 s fades out
// in 0.2 s.
constexpr float kSparkleTurn = 90.0f;
constexpr float kSparkleTurnBase = 0.5f;
constexpr float kSparkleLife = 0.6f;
constexpr float kSparkleFade = 0.2f;

// The flight crosses at mid-height and ends a tenth of the screen past the
// right edge, so the wand is gone when play starts.
constexpr float kFlightEndX = 1.1f;

}  // namespace

Role8LuckyLayer* Role8LuckyLayer::create() {
  auto* layer = new Role8LuckyLayer();
  return autoreleasedIf(layer, layer->init());
}

bool Role8LuckyLayer::init() {
  if (!Layer::init()) return false;
  // The effects layer has usually loaded the sheet already; loading is skipped then.
  if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kEffectSheet)) {
    engine::log("[Role8LuckyLayer::init] cannot load %s", kEffectSheet);
    return false;
  }
  batch = SpriteBatchNode::create(kEffectTexture, kBatchCapacity);
  if (!batch) {
    engine::log("[Role8LuckyLayer::init] cannot load %s", kEffectTexture);
    return false;
  }

  // Nothing below may be touched during the show.
  if (LayerColor* veil = LayerColor::create(Color4B(0, 0, 0, kVeilOpacity)))
    addChild(veil, kVeilDepth);
  if (EatTouchLayer* eater = EatTouchLayer::create()) addChild(eater, kVeilDepth);
  addChild(batch);

  wand = Sprite::createWithSpriteFrameName(kWandFrame);
  if (!wand) wand = Sprite::createWithTexture(batch->getTexture(), Rect());
  if (!wand) return false;
  const Size size = wand->getContentSize();
  // Just outside the bottom-left corner until the game scene moves it.
  wand->setPosition(-0.5f * size.width, -0.5f * size.height);
  batch->addChild(wand);

  schedule(
      "loopEffect", [this](float dt) { loopEffect(dt); }, kSparkleInterval);
  return true;
}

void Role8LuckyLayer::loopEffect(float) {
  for (int i = 0; i < kSparklesPerTick; ++i) addSparkle();
}

void Role8LuckyLayer::addSparkle() {
  // RANDOMVALUE(1, 6) reaches 6 about once in 2^25 draws; there is no star 6.
  int colour = static_cast<int>(RANDOMVALUE(1.0f, 6.0f));
  if (colour > kSparkleColours) colour = kSparkleColours;
  char name[32];
  std::snprintf(name, sizeof name, "effect_star%d.png", colour);
  Sprite* sparkle = Sprite::createWithSpriteFrameName(name);
  if (!sparkle) return;

  const Size size = wand->getContentSize();
  const Vec2 at = wand->getPosition();
  const float v = RANDOMVALUE(0.25f, 0.75f);
  sparkle->setPosition(at.x - 0.5f * size.width, at.y + size.height * v);
  batch->addChild(sparkle, kSparkleDepth);

  sparkle->runAction(RepeatForever::create(
      RotateBy::create(kSparkleTurnBase + engine::random().unitFloat(), kSparkleTurn)));
  sparkle->runAction(Sequence::create(DelayTime::create(kSparkleLife),
                                      FadeOut::create(kSparkleFade), RemoveSelf::create()));
}

void Role8LuckyLayer::flyWand(std::function<void()> arrived) {
  const Size win = winSize();
  BezierConfig path;
  path.controlPoint1 = Vec2(0.0f, 0.5f * win.height);
  path.controlPoint2 = Vec2(win.width, 0.5f * win.height);
  path.endPosition = Vec2(kFlightEndX * win.width, 0.5f * win.height);
  Action* flight = Sequence::create(BezierTo::create(kFlightTime, path),
                                    CallFunc::create([arrived = std::move(arrived)] {
                                      if (arrived) arrived();
                                    }));
  flight->setTag(kFlightTag);
  wand->runAction(flight);
}
