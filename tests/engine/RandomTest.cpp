#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "engine/Random.h"

// The game's boards must come out as they would from the C library's rand48,
// so the generator is checked against it draw for draw.
TEST(Random, MatchesTheCLibrarysLrand48ForAnySeed) {
  for (uint32_t seed : {0u, 1u, 42u, 0x1234ABCDu, 0xFFFFFFFFu, 20240101u}) {
    engine::Random r(seed);
    ::srand48(static_cast<long>(seed));
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.lrand48(), ::lrand48()) << seed << " #" << i;
  }
}

TEST(Random, KnownFirstValuesOfTwoSeeds) {
  // What glibc's srand48(seed) then lrand48() x3 print; pinned so a platform
  // whose C library differs still checks the generator.
  struct Case {
    uint32_t seed;
    long first[3];
  } cases[] = {{0, {366850414L, 1610402240L, 206956554L}},
               {42, {1598855263L, 735945821L, 238553827L}}};
  for (const auto& c : cases) {
    engine::Random r(c.seed);
    for (long v : c.first) EXPECT_EQ(r.lrand48(), v) << c.seed;
  }
}

TEST(Random, UnseededStartsWhereTheCLibraryDoes) {
  engine::Random r;
  engine::Random seeded(0x1234ABCDu);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r.lrand48(), seeded.lrand48());
}

TEST(Random, Next32IsTheTopThirtyTwoBitsOfTheSameState) {
  engine::Random a(7), b(7);
  bool sawHighBit = false;
  for (int i = 0; i < 1000; ++i) {
    uint32_t wide = a.next32();
    long narrow = b.lrand48();
    ASSERT_EQ(static_cast<long>(wide >> 1), narrow);
    ASSERT_EQ(a.state(), b.state());
    sawHighBit = sawHighBit || (wide & 0x80000000u);
  }
  EXPECT_TRUE(sawHighBit);
}

// The game's [0, 1) draws (board generation, effects, heroes) replay seeded
// games recorded before they were one function: lrand48() / 2^31, no other step.
TEST(Random, UnitIsTheThirtyOneBitDrawOverTwoToTheThirtyOne) {
  engine::Random a(7), b(7);
  double largest = 0;
  for (int i = 0; i < 100000; ++i) {
    const double u = a.unit();
    ASSERT_EQ(u, static_cast<double>(b.lrand48()) / 2147483648.0);
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    largest = std::max(largest, u);
  }
  EXPECT_GT(largest, 0.9999);
}

TEST(Random, SharedGeneratorReplaysAfterReseeding) {
  engine::seedRandom(99);
  long first[5];
  for (long& v : first) v = engine::random().lrand48();
  engine::seedRandom(99);
  for (long v : first) EXPECT_EQ(engine::random().lrand48(), v);
}
