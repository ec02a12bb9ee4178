/*
 * Keeps a reusable list of digit sprites and turns a number into pictures in two stages. reset()
 * binds the batch and builds the ten frame names; show() then picks frames digit by digit, growing
 * the list when it is too short, and hands over to layout(), which places the sprites. Both work
 * on the shared count_ and size_, so layout() can be called alone to move the number without
 * touching its frames.
 */
#include "frame/DigitRow.h"

#include <cstdio>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

DigitRow::~DigitRow() { detachAll(); }

void DigitRow::detachAll() {
  for (const engine::RefPtr<engine::Sprite>& sprite : sprites_) sprite->removeFromParent();
  sprites_.clear();
}

// Sprites of an earlier batch leave it before the list is reused. Position and anchor are set here
// because show() ends by laying out with them.
void DigitRow::reset(engine::SpriteBatchNode* batch, const std::string& prefix) {
  detachAll();
  frameNames_.clear();
  for (int d = 0; d < 10; ++d) frameNames_.push_back(prefix + std::to_string(d) + ".png");
  position_ = engine::Vec2();
  anchor_ = engine::Vec2(0.5f, 0.5f);
  count_ = 0;
  size_ = engine::Size();
  batch_ = batch;
}

// place is long long because a ten-digit n drives it to 10,000,000,000, past the int range. For
// 105 the quotients are 10, 1 and 0, which gives 3; for 0 the loop never runs and the answer stays
// 1.
int DigitRow::decimalDigits(int n) {
  int digits = 1;
  for (long long place = 10; n / place >= 1; place *= 10) ++digits;
  return digits;
}

void DigitRow::show(int n, int digits) {
  if (n < 0) {
    engine::log("digit label: negative number %d shown as 0", n);
    n = 0;
  }
  if (frameNames_.empty()) return;  // never reset: no prefix to draw with
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  size_.width = 0;
  count_ = 0;
  long long place = 1;
  for (int i = 0; i < digits; ++i, place *= 10) {
    // Cuts out one decimal digit: for n = 7 and two digits, 7 % 10 / 1 gives 7, then 7 % 100 / 10
    // gives the leading 0.
    const int digit = static_cast<int>((n % (place * 10)) / place);
    // A missing frame has been logged by the cache; the slot keeps its old
    // picture (or an empty one) so the other digits still stand in place.
    engine::SpriteFrame* frame = cache->spriteFrameByName(frameNames_[digit]);
    engine::Sprite* sprite = nullptr;
    if (static_cast<size_t>(count_) < sprites_.size()) {
      sprite = sprites_[count_].get();
      if (frame) sprite->setDisplayFrame(frame);
    } else {
      sprite = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
      if (!sprite) sprite = engine::Sprite::create();
      if (batch_) batch_->addChild(sprite);
      sprites_.emplace_back(sprite);
    }
    size_.width += sprite->getContentSize().width;
    // Overwritten on each pass, so the last one, the leading digit, decides the height.
    size_.height = sprite->getContentSize().height;
    ++count_;
  }
  layout(position_);
}

void DigitRow::layout(engine::Vec2 p) {
  position_ = p;
  const float pitch = count_ > 0 ? size_.width / static_cast<float>(count_) : 0.f;
  // x0 is where the ones digit stands. With three digits 20 wide and anchor.x 0.5 it is p.x + 20,
  // and the others follow at p.x and p.x - 20; with anchor.x 0 it is p.x + 40, so the leading
  // digit starts at p.x.
  const float x0 = (1 - anchor_.x) * (size_.width - pitch) + p.x;
  for (size_t i = 0; i < sprites_.size(); ++i) {
    engine::Sprite* sprite = sprites_[i].get();
    if (static_cast<int>(i) < count_) {
      sprite->setVisible(true);
      sprite->setAnchorPoint(anchor_);
      sprite->setPosition(engine::Vec2(x0 - static_cast<float>(i) * pitch, p.y));
    } else {
      sprite->setVisible(false);
    }
  }
}

void DigitRow::runOnAll(const engine::Action* action) {
  if (!action) return;
  for (const engine::RefPtr<engine::Sprite>& sprite : sprites_) sprite->runAction(action->clone());
}
