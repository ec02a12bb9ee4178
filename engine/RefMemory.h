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

namespace engine {

constexpr std::size_t kLargestPooled = 1024;

void* allocateRefMemory(std::size_t size);
void releaseRefMemory(void* block, std::size_t size);

}  // namespace engine
