/*
 * Builds a decorative sky once, then moves part of it by hand every frame. init fills a sprite
 * batch and hands the moon, horizon and stars to self-repeating actions, while the cloud sprites
 * go into the bands and clouds lists. moveUpdate, scheduled at the end of init, walks those lists,
 * wraps what has left on the left and takes the step from bandStep or cloudStep. Missing pictures
 * thin out the sky but do not make init fail.
 */
#include "session/TWMapLayer.h"

#include <string>

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Hide.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Sequence.h"
#include "engine/Show.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "frame/GameHelpers.h"
#include "frame/PackSheets.h"
#include "session/TWGameController.h"

using namespace engine;

namespace {

// Names longer than 63 characters are cut off by the buffer.
std::string frameName(const char* pattern, int a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, a);
  return buf;
}

std::string frameName(const char* pattern, int a, int b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, a, b);
  return buf;
}

// Each band sits lower than the one before, by this share of its own height.
constexpr float kBandDrop[TWMapLayer::kBandCount] = {0.5f, 0.65f, 1.2f};
// The per-frame step is 0.16 * (base speed + this), band by band.
constexpr float kBandSpeedAdd[TWMapLayer::kBandCount] = {0.0f, 3.0f, 5.0f};
constexpr float kStepFactor = 0.16f;

}  // namespace

TWMapLayer* TWMapLayer::create() {
  TWMapLayer* layer = new TWMapLayer();
  return autoreleasedIf(layer, layer->init());
}

// Matches the setMapLayer call in init, so the controller hears of the layer's end.
TWMapLayer::~TWMapLayer() { TWGameController::layerGone(this); }

bool TWMapLayer::init() {
  if (!Layer::init()) return false;
  TWGameController::getInstance()->setMapLayer(this);

  const Size win = Director::getInstance()->getWinSize();
  const float W = win.width;
  const float H = win.height;
  // The frames must be in the cache before the lookups by frame name below.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kMap.plist);

  if (Sprite* bg = Sprite::create("game_bg.jpg")) {
    const Size s = bg->getContentSize();
    bg->setPosition(0.5f * W, 0.5f * H);
    // An empty picture would divide by zero, so it keeps its scale.
    if (s.width > 0 && s.height > 0) {
      bg->setScaleX(W / s.width);
      bg->setScaleY(H / s.height);
    }
    addChild(bg, -3);
  } else {
    log("TWMapLayer: background \"game_bg.jpg\" missing");
  }

  // At most 24 sprites go in: moon, horizon, six band halves, six clouds and ten stars.
  mapBatch = SpriteBatchNode::create(PackSheets::kMap.texture, 29);
  if (!mapBatch) {
    log("TWMapLayer: sky sheet \"map.pvr.ccz\" missing; the sky stays empty");
    // Still a success: the background stays, the lists stay empty and moveUpdate is not scheduled.
    return true;
  }
  addChild(mapBatch);

  if (Sprite* moon = Sprite::createWithSpriteFrameName("map_moon.png")) {
    moon->setPosition(0, H);
    // Five degrees a second, so a full turn takes 72 s.
    moon->runAction(RepeatForever::create(RotateBy::create(1.0f, 5.0f)));
    mapBatch->addChild(moon, 2);
  }

  if (Sprite* horizon = Sprite::createWithSpriteFrameName("map_hourse.png")) {
    const Size s = horizon->getContentSize();
    horizon->setPosition(0.5f * W, 0.5f * s.height);
    if (s.width > 0) horizon->setScaleX(W / s.width);
    // One cycle lasts 8 s: 2 s fading out, 2 s hidden, 2 s fading in, 2 s fully shown.
    horizon->runAction(
        RepeatForever::create(Sequence::create(FadeOut::create(2.0f), DelayTime::create(2.0f),
                                               FadeIn::create(2.0f), DelayTime::create(2.0f))));
    mapBatch->addChild(horizon, 1);
  }

  for (int b = 0; b < kBandCount; ++b) {
    const std::string picture = frameName("map_DYcloud%d.png", b + 1);
    for (int i = 0; i < 2; ++i) {
      Sprite* half = Sprite::createWithSpriteFrameName(picture);
      // A band left with one half is skipped by moveUpdate and stands still.
      if (!half) continue;
      // The stretch also widens the content size, so the wrap below sees W.
      const float w = half->getContentSize().width;
      if (w > 0) SetSpriteScaleX(W / w, half);
      // With the anchor at the lower left, x is the left edge, which the wrap test in moveUpdate
      // relies on.
      half->setAnchorPoint(Vec2(0, 0));
      const float h = half->getContentSize().height;
      // The second half starts at W - 0.5, half a point over the first. With H = 800 and h = 200,
      // the first band's lower edge is at 600 - 100 = 500 and the third's at 600 - 240 = 360.
      half->setPosition(i * W - 0.5f * i, 0.75f * H - kBandDrop[b] * h);
      mapBatch->addChild(half, 2);
      bands[b].push_back(half);
    }
  }

  for (int i = 0; i < kCloudCount; ++i) {
    Sprite* cloud = Sprite::createWithSpriteFrameName(frameName("map_cloud%d.png", i % 3 + 1));
    if (!cloud) continue;
    const float r = engine::random().unitFloat();
    // One random number sets both x and height, so clouds further right in their screen start
    // lower. Clouds 3 to 5 start one screen further right: i = 4 with r = 0.5 gives x = 1.5 W and
    // y = 0.5 H.
    cloud->setPosition(r * W + (i / 3) * W, 0.6f * H - r * 0.2f * H);
    mapBatch->addChild(cloud, 3);
    clouds.push_back(cloud);
  }

  for (int i = 0; i < kStarCount; ++i) {
    const int c = i % 3 + 1;
    Sprite* star = Sprite::createWithSpriteFrameName(frameName("map_star%d_1.png", c));
    if (!star) continue;
    const float rx = engine::random().unitFloat();
    const float ry = engine::random().unitFloat();
    // x falls between -0.6 W and 0.8 W, y between 0.55 H and 0.95 H.
    star->setPosition(0.1f * W + (2 * rx - 1) * 0.7f * W, 0.95f * H - 0.4f * H * ry);
    Animation* twinkle = Animation::create();
    for (int f = 1; f <= 5; ++f)
      twinkle->addSpriteFrameWithName(frameName("map_star%d_%d.png", c, f));
    twinkle->setDelayPerUnit(0.15f);
    // Each star draws its own rest of 1 to 3 s after its 0.75 s twinkle, so the stars do not blink
    // in step.
    const float rest = 1.0f + 2.0f * engine::random().unitFloat();
    star->runAction(RepeatForever::create(Sequence::create(
        Show::create(), Animate::create(twinkle), Hide::create(), DelayTime::create(rest))));
    mapBatch->addChild(star, 1);
  }

  // An interval of 0 means every frame.
  schedule(
      "moveUpdate", [this](float dt) { moveUpdate(dt); }, 0);
  return true;
}

// A band number out of range gets a shared empty list, so the returned reference stays valid.
const std::vector<RefPtr<Sprite>>& TWMapLayer::getBand(int b) const {
  static const std::vector<RefPtr<Sprite>> none;
  return b >= 0 && b < kBandCount ? bands[b] : none;
}

// With the base speed of 2 the bands move 0.32, 0.8 and 1.12 points a frame; a band out of range
// gets 0.
float TWMapLayer::bandStep(int b) const {
  return b >= 0 && b < kBandCount ? kStepFactor * (baseSpeed + kBandSpeedAdd[b]) : 0.0f;
}

// Later clouds are faster: 0.32 points for k = 0, 1.12 for k = 5. Unlike bandStep, k is not
// checked.
float TWMapLayer::cloudStep(int k) const { return kStepFactor * (baseSpeed + k); }

void TWMapLayer::moveUpdate(float) {
  const float W = Director::getInstance()->getWinSize().width;
  // Each sprite wraps to sit just behind its neighbour in the list (the first
  // one behind the second), so a band's two halves never leave a gap: bands 1
  // and 2 overlap by half a point, band 3 butts up exactly.
  for (int b = 0; b < kBandCount; ++b) {
    auto& list = bands[b];
    // The first sprite looks up list[1], so fewer than two would read past the end.
    if (list.size() < 2) continue;
    const float overlap = b < 2 ? 0.5f : 0.0f;
    for (std::size_t k = 0; k < list.size(); ++k) {
      Sprite* s = list[k].get();
      Sprite* prev = list[k == 0 ? 1 : k - 1].get();
      if (s->getPositionX() <= -s->getContentSize().width) {
        // With W = 640 in the first band, when the first half reaches -640 the second is at -0.5;
        // the first goes to -0.5 + 640 - 0.5 = 639, and then both take their step.
        s->setPositionX(prev->getPositionX() + prev->getContentSize().width - overlap);
      }
      s->setPositionX(s->getPositionX() - bandStep(b));
    }
  }
  if (clouds.size() >= 2) {
    for (std::size_t k = 0; k < clouds.size(); ++k) {
      Sprite* s = clouds[k].get();
      Sprite* prev = clouds[k == 0 ? 1 : k - 1].get();
      if (s->getPositionX() <= -s->getContentSize().width) {
        // Clouds keep no fixed spacing, as their speeds differ; only the wrap sets a distance, 1.3
        // screens less a point from the neighbour. With W = 640 and the neighbour at 100, that is
        // 931.
        s->setPositionX(prev->getPositionX() + 1.3f * W - 1.0f);
      }
      // k is the place in the list, so if a cloud picture was missing, the later clouds move up
      // and take slower steps.
      s->setPositionX(s->getPositionX() - cloudStep(static_cast<int>(k)));
    }
  }
}
