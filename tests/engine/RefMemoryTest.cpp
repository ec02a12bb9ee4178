// Pooled memory of Ref objects: live blocks never overlap, whatever their size
// class, and a block freed on another thread is memory like any other.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefMemory.h"

namespace {

// The size travels with the pointer because releaseRefMemory has to be given the same size the
// block was taken with.
struct Block {
  unsigned char* p;
  std::size_t size;
};

void fill(const Block& b, unsigned char v) { std::memset(b.p, v, b.size); }

bool holds(const Block& b, unsigned char v) {
  for (std::size_t i = 0; i < b.size; ++i)
    if (b.p[i] != v) return false;
  return true;
}

TEST(RefMemory, LiveBlocksOfEverySizeKeepTheirBytes) {
  // Sizes sit on both sides of 16, 64 and 1024, so a block served from a class one step too small
  // would spill into a neighbour.
  const std::size_t sizes[] = {1, 15, 16, 17, 63, 64, 200, 1023, 1024, 1025, 5000};
  std::vector<Block> blocks;
  for (int round = 0; round < 300; ++round)
    for (std::size_t s : sizes) {
      Block b{static_cast<unsigned char*>(engine::allocateRefMemory(s)), s};
      ASSERT_NE(b.p, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.p) % alignof(std::max_align_t), 0u);
      blocks.push_back(b);
    }
  // All 3300 blocks are filled before the first is checked, so a later fill that reaches into an
  // earlier block shows up. The pattern is the index modulo 256: blocks 0 and 256 share a value,
  // but neighbours in the list differ.
  for (std::size_t i = 0; i < blocks.size(); ++i) fill(blocks[i], static_cast<unsigned char>(i));
  for (std::size_t i = 0; i < blocks.size(); ++i)
    ASSERT_TRUE(holds(blocks[i], static_cast<unsigned char>(i))) << "block " << i << " overlaps";
  // Every other one freed and taken again: the new ones overlap no survivor.
  for (std::size_t i = 0; i < blocks.size(); i += 2)
    engine::releaseRefMemory(blocks[i].p, blocks[i].size);
  for (std::size_t i = 0; i < blocks.size(); i += 2) {
    blocks[i].p = static_cast<unsigned char*>(engine::allocateRefMemory(blocks[i].size));
    // The survivors have odd indices and so odd patterns. 0xEE is even, so a new block written
    // over a survivor cannot leave its pattern intact.
    fill(blocks[i], 0xEE);
  }
  for (std::size_t i = 1; i < blocks.size(); i += 2)
    ASSERT_TRUE(holds(blocks[i], static_cast<unsigned char>(i))) << "block " << i;
  for (const Block& b : blocks) engine::releaseRefMemory(b.p, b.size);
}

TEST(RefMemory, ABlockFreedOnAnotherThreadServesThatThread) {
  std::vector<void*> mine;
  for (int i = 0; i < 1000; ++i) mine.push_back(engine::allocateRefMemory(48));
  // The thread reads the vector by reference, which works because the main thread does not touch
  // it again before join.
  std::thread other([&mine] {
    for (void* p : mine) engine::releaseRefMemory(p, 48);
    std::vector<void*> again;
    for (int i = 0; i < 1000; ++i) {
      again.push_back(engine::allocateRefMemory(48));
      std::memset(again.back(), 0x5A, 48);
    }
    for (void* p : again) engine::releaseRefMemory(p, 48);
  });
  other.join();
}

// Counts its own destruction through a pointer, so the counter must outlive the probes.
struct Probe : engine::Ref {
  explicit Probe(int* gone) : gone_(gone) {}
  ~Probe() override { ++*gone_; }
  int* gone_;
  char payload[100] = {};
};

TEST(RefMemory, RefObjectsAreMadeAndFreedThroughIt) {
  int gone = 0;
  // Other Ref objects may already be alive, so the counts are compared with this baseline and not
  // with zero.
  const long before = engine::Ref::liveCount();
  std::vector<Probe*> probes;
  for (int i = 0; i < 500; ++i) probes.push_back(new Probe(&gone));
  EXPECT_EQ(engine::Ref::liveCount(), before + 500);
  for (Probe* p : probes) p->release();
  EXPECT_EQ(gone, 500);
  EXPECT_EQ(engine::Ref::liveCount(), before);
}

}  // namespace
