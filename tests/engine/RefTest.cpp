// Where Ref objects live: the plain heap, so an object asking for a wider
// alignment gets it, and one made on a thread and released on another is
// memory like any other (the sanitizer run sees every object).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/Ref.h"

namespace {

struct Probe : engine::Ref {
  explicit Probe(std::atomic<int>* gone) : gone_(gone) {}
  ~Probe() override { ++*gone_; }
  std::atomic<int>* gone_;
  char payload[100] = {};
};

struct alignas(64) Wide : engine::Ref {
  unsigned char lane[64] = {};
};

}  // namespace

TEST(RefMemory, AnObjectGetsTheAlignmentItsTypeAsksFor) {
  std::vector<Wide*> wide;
  std::vector<Probe*> narrow;
  std::atomic<int> gone{0};
  for (int i = 0; i < 300; ++i) {
    wide.push_back(new Wide());
    narrow.push_back(new Probe(&gone));  // other sizes in between
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide.back()) % alignof(Wide), 0u) << i;
  }
  for (Wide* w : wide) w->release();
  for (Probe* p : narrow) p->release();
  EXPECT_EQ(gone.load(), 300);
}

TEST(RefMemory, ObjectsMadeOnOneThreadAreReleasedOnAnother) {
  const long before = engine::Ref::liveCount();
  std::atomic<int> gone{0};
  constexpr int kRounds = 50, kPerRound = 400;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<Probe*> made;
    std::thread producer([&] {
      for (int i = 0; i < kPerRound; ++i) made.push_back(new Probe(&gone));
    });
    producer.join();
    std::thread consumer([&] {
      for (Probe* p : made) p->release();
    });
    consumer.join();
  }
  EXPECT_EQ(gone.load(), kRounds * kPerRound);
  EXPECT_EQ(engine::Ref::liveCount(), before);
}
