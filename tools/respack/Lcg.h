// Lcg: a seeded linear congruential generator, so every "random" scatter of
// stars and clouds in the pictures is the same on every build.
#pragma once

#include <cstdint>

namespace respack {

class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  // Uniform in [0, 1).
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / static_cast<double>(1u << 24);
  }
  double range(double a, double b) { return a + (b - a) * next(); }

 private:
  uint32_t state_;
};

}  // namespace respack
