#include "engine/Easing.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}

// exp2f is pow(2, x) without the general power's work (the same floats here).
float easeExponentialIn(float t) { return t == 0 ? 0.f : std::exp2(10.f * (t - 1.f)); }

float easeExponentialOut(float t) { return t == 1 ? 1.f : 1.f - std::exp2(-10.f * t); }

float easeExponentialInOut(float t) {
  if (t == 0 || t == 1) return t;
  if (t < 0.5f) return 0.5f * easeExponentialIn(2 * t);
  return 0.5f + 0.5f * easeExponentialOut(2 * t - 1);
}

float easeSineIn(float t) { return 1.f - std::cos(t * kPi / 2); }
float easeSineOut(float t) { return std::sin(t * kPi / 2); }
float easeSineInOut(float t) { return 0.5f * (1.f - std::cos(t * kPi)); }

// (s+1)t - s written as t + s(t - 1), so the ends come out as exactly 0 and 1.
float easeBackIn(float t, float s) { return t * t * (t + s * (t - 1)); }

float easeBackOut(float t, float s) {
  const float u = t - 1;
  return 1 + u * u * (u + s * (u + 1));
}

float easeBackInOut(float t) {
  if (t < 0.5f) return 0.5f * easeBackIn(2 * t, kEaseBackInOutAmount);
  return 0.5f + 0.5f * easeBackOut(2 * t - 1, kEaseBackInOutAmount);
}

float easeBounceOut(float t) {
  constexpr float k = 7.5625f;
  // The last parabola misses 1 by a rounding step; the end must be exact.
  if (t == 1) return 1;
  if (t < 1 / 2.75f) return k * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

float easeBounceIn(float t) { return 1.f - easeBounceOut(1.f - t); }

float easeBounceInOut(float t) {
  if (t < 0.5f) return 0.5f * easeBounceIn(2 * t);
  return 0.5f + 0.5f * easeBounceOut(2 * t - 1);
}

float easeIn(float t, float rate) { return std::pow(t, rate); }
float easeOut(float t, float rate) { return std::pow(t, 1.f / rate); }

float easeInOut(float t, float rate) {
  if (t < 0.5f) return 0.5f * std::pow(2 * t, rate);
  return 1.f - 0.5f * std::pow(2 - 2 * t, rate);
}

}  // namespace engine
