// RefMemory: where Ref objects live. The engine makes and drops tens of
// thousands of small objects a level (every spark of a burst is a sprite and
// ten actions), mostly in bursts of one size that overflow malloc's per-size
// caches. Blocks up to kLargestPooled bytes come from free lists of their size
// class, carved from slabs that are kept for reuse (never given back), one set
// of lists per thread, so no lock is taken; a block freed on another thread
// joins that thread's list. Larger objects, and every object in a sanitizer
// build (so that a use after free is still caught), go to the global heap.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

constexpr std::size_t kLargestPooled = 1024;

void* allocateRefMemory(std::size_t size);
void releaseRefMemory(void* block, std::size_t size);

// For the small lists inside actions (a sequence's children, their end times),
// made and dropped as often as the actions themselves.
template <class T>
struct RefMemoryAllocator {
  using value_type = T;
  RefMemoryAllocator() = default;
  template <class U>
  RefMemoryAllocator(const RefMemoryAllocator<U>&) {}  // NOLINT: rebinding is implicit
  T* allocate(std::size_t n) { return static_cast<T*>(allocateRefMemory(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { releaseRefMemory(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const RefMemoryAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const RefMemoryAllocator<U>&) const {
    return false;
  }
};

template <class T>
using RefMemoryVector = std::vector<T, RefMemoryAllocator<T>>;

}  // namespace engine
