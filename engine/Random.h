// Random: the one random source of the game, so a seed replays a whole run.
// A 48-bit linear congruential generator with the POSIX rand48 constants
// (x' = 0x5DEECE66D * x + 0xB mod 2^48), seeded like srand48, so a given seed
// gives the same numbers as the C library's lrand48 after srand48.
// Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  // Unseeded, the state is the C library's own default (as after srand48(0x1234ABCD)).
  Random() = default;
  explicit Random(uint32_t seed) { this->seed(seed); }

  // High 32 bits of the state = seed, low 16 bits = 0x330E.
  void seed(uint32_t seed);
  // 0 .. 2^31 - 1: the top 31 bits of the next state.
  long lrand48();
  // A uniform unsigned 32-bit value: the top 32 bits of the next state.
  uint32_t next32();
  // Uniform in [0, 1): lrand48() / 2^31, exact in double.
  double unit();
  // The same draw rounded to float, where the largest draws (about one in
  // 2^25) round up to 1.0f.
  float unitFloat() { return static_cast<float>(unit()); }

  uint64_t state() const { return x_; }

 private:
  uint64_t step();

  uint64_t x_ = 0x1234ABCD330EULL;
};

// The shared generator every game draw goes through.
Random& random();
void seedRandom(uint32_t seed);

}  // namespace engine
