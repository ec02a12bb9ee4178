/*
 * Each draw advances one 48-bit state through step() and keeps its upper bits.
 */
#include "engine/Random.h"

namespace engine {

namespace {
constexpr uint64_t kA = 0x5DEECE66DULL;
constexpr uint64_t kC = 0xBULL;
constexpr uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

void Random::seed(uint32_t seed) { x_ = (static_cast<uint64_t>(seed) << 16) | 0x330EULL; }

uint64_t Random::step() {
  // The product may wrap at 64 bits; the low 48 bits that kMask keeps are still exact.
  x_ = (kA * x_ + kC) & kMask;
  return x_;
}

long Random::lrand48() { return static_cast<long>(step() >> 17); }

uint32_t Random::next32() { return static_cast<uint32_t>(step() >> 16); }

double Random::unit() { return static_cast<double>(lrand48()) / 2147483648.0; }

Random& random() {
  // Built on the first call.
  static Random shared;
  return shared;
}

void seedRandom(uint32_t seed) { random().seed(seed); }

}  // namespace engine
