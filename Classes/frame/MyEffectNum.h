// MyEffectNum: a number built once from digit frames ("<prefix><d>.png" in the
// shared sprite-frame cache, e.g. "effectnum_3.png") and then moved, scaled or
// faded as one node: the floating scores and reward amounts.
//
// The sprite itself shows the most significant digit and the others follow
// as its children to the right at the width of that first digit, anchored
// (0, 0.5) on its vertical middle. The node's content size is the first
// digit's; callers set anchor, position, scale and actions on the whole.
// Negative values show as 0.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

class MyEffectNum : public engine::Sprite {
 public:
  // Null when the frame of the leading digit is missing.
  static MyEffectNum* create(const std::string& prefix, int value);

  ~MyEffectNum() override;

  // The number of decimal digits of the value (0 for the value 0).
  virtual int getNumCount() const { return numCount; }
  virtual void setNumCount(int count) { numCount = count; }
  using engine::Sprite::init;
  virtual bool init(const std::string& prefix, int value);

 protected:
  MyEffectNum() = default;

 private:
  int32_t numCount = 0;
};
