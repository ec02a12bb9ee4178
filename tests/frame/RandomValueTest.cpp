/*
 * Checks RANDOMVALUE in both forms, drawing from the shared generator or from a given
 * engine::Random. Known seeds make the draws repeatable, and seed_support supplies generators
 * whose next draw is an extreme.
 */
#include <gtest/gtest.h>

#include "RandomSeedSupport.h"
#include "engine/Random.h"
#include "frame/RandomValue.h"

TEST(RandomValue, EmptyRangeAlwaysGivesItsBound) {
  engine::seedRandom(7);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(RANDOMVALUE(5.0f, 5.0f), 5.0f);
}

TEST(RandomValue, DrawsFromTheSharedGeneratorAsAPlusSpanTimesNext32Over2To32) {
  engine::seedRandom(12345);
  engine::Random replay(12345);
  for (int i = 0; i < 1000; ++i) {
    // Repeats the float arithmetic step by step, because the comparison below is exact.
    const float u = static_cast<float>(replay.next32()) * (1.0f / 4294967296.0f);
    ASSERT_EQ(RANDOMVALUE(-2.0f, 3.0f), -2.0f + 5.0f * u);
  }
}

TEST(RandomValue, StaysInRangeAndTruncatesToEveryWholeValue) {
  engine::Random source(99);
  bool seen[7] = {};
  for (int i = 0; i < 20000; ++i) {
    const float v = RANDOMVALUE(source, 1.0f, 6.0f);
    ASSERT_GE(v, 1.0f);
    ASSERT_LE(v, 6.0f);
    seen[static_cast<int>(v)] = true;
  }
  // 6 is not required, since only draws at the very top reach it; seen has seven slots so that
  // index 6 stays valid.
  for (int k = 1; k <= 5; ++k) EXPECT_TRUE(seen[k]) << k;
}

// The edges, reached by seeding the generator onto them: 0 gives a, and the
// largest 32-bit value rounds up to 2^32 in float and gives b itself.
TEST(RandomValue, ExtremeDrawsGiveBothEnds) {
  engine::Random low = seed_support::smallestNext32();
  EXPECT_EQ(RANDOMVALUE(low, 1.0f, 6.0f), 1.0f);
  engine::Random high = seed_support::largestNext32();
  EXPECT_EQ(RANDOMVALUE(high, 1.0f, 6.0f), 6.0f);
  // The draw above moved the generator on, so it is seeded again.
  high = seed_support::largestNext32();
  EXPECT_EQ(static_cast<int>(RANDOMVALUE(high, 1.0f, 3.0f)), 3);
}
