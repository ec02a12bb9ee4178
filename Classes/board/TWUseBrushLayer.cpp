/*
 * Plays a timed show over the board's rectangle and then removes itself. init() sets everything up
 * at once: the veil, the touch blocker, one batch node for the brush and its dust, and a sequence
 * on the layer that triggers the repaint and later the removal. The brush travels by its own
 * actions, while the scheduled DutyUpdate() reads its position and drops a puff there, so both
 * rely on brushSprite and effectBatch.
 */
#include "board/TWUseBrushLayer.h"

#include <cstdio>
#include <vector>

#include "board/TWChessLayer.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CallFunc.h"
#include "engine/CatmullRomTo.h"
#include "engine/DelayTime.h"
#include "engine/FadeOut.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "frame/EatTouchLayer.h"
#include "frame/PackSheets.h"
#include "frame/RandomValue.h"

namespace {

constexpr int kBrushFrames = 6;
constexpr float kBrushFrameSeconds = 0.08f;
// Half a second shorter than kShowSeconds, so the brush rests at the end of its curve, still
// cycling its frames, before the layer shrinks.
constexpr float kSweepSeconds = 2.0f;
constexpr int kDustKinds = 3;
constexpr int kDustFrames = 3;
constexpr float kDustFrameSeconds = 0.15f;

// Collects frames numbered from 1 to count. With kind above 0 the pattern must hold two %d, kind
// first and frame number second; otherwise just one, the frame number. Kind 2 and count 3 with the
// dust pattern give effect_dust2_1.png to effect_dust2_3.png.
engine::Animation* framesNamed(const char* pattern, int kind, int count, float delay) {
  engine::Animation* animation = engine::Animation::create();
  animation->setDelayPerUnit(delay);
  for (int i = 1; i <= count; ++i) {
    char name[40];
    if (kind > 0) {
      std::snprintf(name, sizeof name, pattern, kind, i);
    } else {
      std::snprintf(name, sizeof name, pattern, i);
    }
    animation->addSpriteFrameWithName(name);
  }
  return animation;
}

}  // namespace

TWUseBrushLayer* TWUseBrushLayer::create() {
  auto* layer = new TWUseBrushLayer();
  return engine::autoreleasedIf(layer, layer->init());
}

bool TWUseBrushLayer::init() {
  if (!engine::Layer::init()) return false;
  // The sheet has to be in the cache before the brush and dust frames are looked up by name.
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(PackSheets::kEffect.plist);
  effectBatch = engine::SpriteBatchNode::create(PackSheets::kEffect.texture, kBatchCapacity);
  if (!effectBatch) {
    engine::log("TWUseBrushLayer: effect.pvr.ccz cannot be loaded; no brush show");
    return false;
  }

  const engine::Rect board = TWChessLayer::liveBoardBox();
  const float x = board.midX();
  const float y = board.midY();
  const float w = board.size.width;
  const float h = board.size.height;

  engine::LayerColor* veil = engine::LayerColor::create(engine::Color4B(0, 0, 0, 190), w, h);
  veil->setPosition(board.minX(), board.minY());
  addChild(veil, -3);
  addChild(EatTouchLayer::create(), -3);
  addChild(effectBatch);

  brushSprite = engine::Sprite::createWithSpriteFrameName("effect_brush_1.png");
  // An empty sprite keeps brushSprite non-null, because DutyUpdate() reads its position without a
  // check.
  if (!brushSprite) brushSprite = engine::Sprite::create();
  const engine::Vec2 start(x - w / 4, y + h / 4);
  brushSprite->setPosition(start);
  effectBatch->addChild(brushSprite);
  // The four points trace a Z. On a 400 by 400 board centred at (200, 200) they are (100, 300),
  // (300, 300), (100, 100) and (300, 100).
  brushSprite->runAction(engine::CatmullRomTo::create(
      kSweepSeconds, {start, engine::Vec2(x + w / 4, y + h / 4), engine::Vec2(x - w / 4, y - h / 4),
                      engine::Vec2(x + w / 4, y - h / 4)}));
  brushSprite->runAction(engine::RepeatForever::create(engine::Animate::create(
      framesNamed("effect_brush_%d.png", 0, kBrushFrames, kBrushFrameSeconds))));

  schedule(
      "DutyUpdate", [this](float dt) { DutyUpdate(dt); }, kDustInterval);

  // The second delay is 2.5 - 0.5 = 2 s, so the shrinking starts 2.5 s in and the removal follows
  // at 2.65 s.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kRepaintDelay), engine::CallFunc::create([this]() {
        // The board is looked up when the callback runs, not captured earlier; with no live board
        // the repaint is skipped.
        if (TWChessLayer* board = TWChessLayer::live()) {
          board->brushUseAnimate_CallBack(this);
        }
      }),
      engine::DelayTime::create(kShowSeconds - kRepaintDelay),
      engine::ScaleTo::create(kShrinkSeconds, 0.0f), engine::RemoveSelf::create()));
  return true;
}

void TWUseBrushLayer::DutyUpdate(float dt) {
  (void)dt;
  // RANDOMVALUE(1, 4) reaches 4 itself about once in 2^25 draws; there are
  // only three kinds of dust.
  int kind = static_cast<int>(RANDOMVALUE(1.0f, static_cast<float>(kDustKinds + 1)));
  if (kind > kDustKinds) kind = kDustKinds;
  char first[32];
  std::snprintf(first, sizeof first, "effect_dust%d_1.png", kind);
  engine::Sprite* dust = engine::Sprite::createWithSpriteFrameName(first);
  if (!dust) return;
  dust->setPosition(brushSprite->getPosition());
  // Depth -1 puts the puff behind the brush.
  effectBatch->addChild(dust, -1);
  // Three frames of 0.15 s and a 0.2 s fade give a puff 0.65 s, so with one every 0.3 s two or
  // three overlap.
  dust->runAction(
      engine::Sequence::create(engine::Animate::create(framesNamed("effect_dust%d_%d.png", kind,
                                                                   kDustFrames, kDustFrameSeconds)),
                               engine::FadeOut::create(0.2f), engine::RemoveSelf::create()));
}
