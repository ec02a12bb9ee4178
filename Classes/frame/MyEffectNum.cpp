/*
 * Builds the number in a single pass in init(): it counts the digits, makes this sprite the
 * leading one and adds the rest as children placed by that sprite's size. Nothing is rebuilt
 * later, so setNumCount() changes the stored count and not the picture.
 */
#include "frame/MyEffectNum.h"

#include "engine/Log.h"

namespace {

std::string digitFrame(const std::string& prefix, int digit) {
  return prefix + std::to_string(digit) + ".png";
}

long long powerOfTen(int exponent) {
  long long p = 1;
  while (exponent-- > 0) p *= 10;
  return p;
}

}  // namespace

MyEffectNum* MyEffectNum::create(const std::string& prefix, int value) {
  auto* number = new MyEffectNum();
  return engine::autoreleasedIf(number, number->init(prefix, value));
}

MyEffectNum::~MyEffectNum() = default;

bool MyEffectNum::init(const std::string& prefix, int value) {
  if (value < 0) {
    engine::log("MyEffectNum: negative value %d shown as 0", value);
    value = 0;
  }
  // Zero counts as no digits, so its picture is chosen separately below and the child loop does
  // not run.
  int digits = 0;
  for (long long rest = value; rest > 0; rest /= 10) ++digits;
  numCount = digits;

  const int leading = digits == 0 ? 0 : static_cast<int>((value / powerOfTen(digits - 1)) % 10);
  if (!initWithSpriteFrameName(digitFrame(prefix, leading))) return false;

  const engine::Size first = getContentSize();
  for (int j = 0; j <= digits - 2; ++j) {
    // For 305 the leading digit is 305 / 100 = 3; then j = 0 gives 305 / 10 % 10 = 0 and j = 1
    // gives 305 % 10 = 5.
    const int d = static_cast<int>((value / powerOfTen(digits - 2 - j)) % 10);
    // A missing frame has been logged by the cache; the digit is left out.
    engine::Sprite* digit = engine::Sprite::createWithSpriteFrameName(digitFrame(prefix, d));
    // The position comes from j, so a skipped digit leaves a gap and the later ones keep their
    // places.
    if (!digit) continue;
    digit->setAnchorPoint(engine::Vec2(0, 0.5f));
    digit->setPosition(
        engine::Vec2(first.width + static_cast<float>(j) * first.width, first.height / 2));
    addChild(digit);
  }
  return true;
}
