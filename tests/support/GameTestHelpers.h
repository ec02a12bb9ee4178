// Small readers and stand-ins the game suites share: the number a digit label
// shows, read back from its digits' frames, and a layer that counts the
// touches it is offered.
#pragma once

#include <string>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "frame/numLabel.h"

// The number a digit label shows, from the frames "<prefix><d>.png" its digits
// display; -1 for no label or a digit showing none of them.
inline int shownNumber(numLabel* label, const std::string& prefix) {
  if (!label) return -1;
  const auto& digits = label->getDigitSprites();
  int value = 0;
  for (int i = label->getNumCount() - 1; i >= 0; --i) {
    int digit = -1;
    for (int d = 0; d <= 9; ++d) {
      engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(
          prefix + std::to_string(d) + ".png");
      if (frame && digits[i]->isFrameDisplayed(frame)) digit = d;
    }
    if (digit < 0) return -1;
    value = value * 10 + digit;
  }
  return value;
}

// A layer at the ordinary priority 0 that counts the touches it is offered.
class TouchCounter : public engine::Layer {
 public:
  static TouchCounter* create() {
    auto* layer = new TouchCounter();
    return engine::autoreleasedIf(layer, layer->init());
  }
  bool init() override {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    return true;
  }
  bool touchBegan(engine::Touch*) override {
    ++touches;
    return true;
  }
  int touches = 0;
};
