#include "frame/RandomValue.h"

#include "engine/Random.h"

float RANDOMVALUE(engine::Random& source, float a, float b) {
  // 2^-32 is exact in float; the product stays in [0, 1].
  const float u = static_cast<float>(source.next32()) * (1.0f / 4294967296.0f);
  return a + (b - a) * u;
}

float RANDOMVALUE(float a, float b) { return RANDOMVALUE(engine::random(), a, b); }
