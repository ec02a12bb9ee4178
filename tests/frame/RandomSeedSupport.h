// Seeds that make the engine's rand48 generator return a chosen extreme on its
// next draw, so the edges of a random range can be tested without luck.
#pragma once

#include <cstdint>

#include "engine/Random.h"

namespace seed_support {

constexpr uint64_t kA = 0x5DEECE66DULL;
constexpr uint64_t kC = 0xBULL;
constexpr uint64_t kMask = (1ULL << 48) - 1;

// The inverse of kA modulo 2^64 (hence 2^48), by Newton's iteration.
inline uint64_t inverseOfA() {
  uint64_t inv = kA;
  for (int i = 0; i < 6; ++i) inv *= 2 - kA * inv;
  return inv;
}

// A seed whose first step lands on a state with the given high bits above
// bit `shift`. Seeding fixes the low 16 bits of the state before the step,
// which fixes the low 16 bits after it; the bits in between are zero.
inline bool seedForNextState(uint64_t highBits, int shift, uint32_t* seed) {
  const uint64_t low16 = (kA * 0x330EULL + kC) & 0xFFFF;
  const uint64_t next = ((highBits << shift) | low16) & kMask;
  const uint64_t before = ((next - kC) * inverseOfA()) & kMask;
  if ((before & 0xFFFF) != 0x330E) return false;
  *seed = static_cast<uint32_t>(before >> 16);
  return true;
}

// Next lrand48() is 2^31 - 1 (its largest value).
inline engine::Random largestLrand48() {
  uint32_t seed = 0;
  seedForNextState(0x7FFFFFFFULL, 17, &seed);
  return engine::Random(seed);
}

// Next next32() is 2^32 - 1.
inline engine::Random largestNext32() {
  uint32_t seed = 0;
  seedForNextState(0xFFFFFFFFULL, 16, &seed);
  return engine::Random(seed);
}

// Next next32() is 0 (and so is the next lrand48()).
inline engine::Random smallestNext32() {
  uint32_t seed = 0;
  seedForNextState(0, 16, &seed);
  return engine::Random(seed);
}

}  // namespace seed_support
