#include "engine/RefMemory.h"

#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TW_REF_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define TW_REF_POOL 0
#endif
#endif
#ifndef TW_REF_POOL
#define TW_REF_POOL 1
#endif

namespace engine {

namespace {

constexpr std::size_t kStep = 16;  // malloc's alignment, and the classes' spacing
constexpr std::size_t kClasses = kLargestPooled / kStep;
constexpr std::size_t kSlabBytes = 16 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// Every slab ever made, so that the blocks stay reachable (and are never
// reported as leaks) whatever thread's list they are on.
std::mutex g_slabsMutex;
std::vector<void*>* g_slabs = nullptr;

void* newSlab() {
  void* slab = ::operator new(kSlabBytes);
  std::lock_guard<std::mutex> lock(g_slabsMutex);
  if (!g_slabs) g_slabs = new std::vector<void*>();
  g_slabs->push_back(slab);
  return slab;
}

struct FreeLists {
  FreeBlock* heads[kClasses] = {};
};

thread_local FreeLists t_lists;

std::size_t classOf(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

}  // namespace

void* allocateRefMemory(std::size_t size) {
  if (!TW_REF_POOL || size == 0 || size > kLargestPooled) return ::operator new(size);
  const std::size_t c = classOf(size);
  FreeBlock*& head = t_lists.heads[c];
  if (!head) {
    // A fresh slab, threaded into this class's list.
    const std::size_t blockBytes = (c + 1) * kStep;
    char* slab = static_cast<char*>(newSlab());
    const std::size_t count = kSlabBytes / blockBytes;
    for (std::size_t i = count; i-- > 0;) {
      auto* block = reinterpret_cast<FreeBlock*>(slab + i * blockBytes);
      block->next = head;
      head = block;
    }
  }
  FreeBlock* block = head;
  head = block->next;
  return block;
}

void releaseRefMemory(void* block, std::size_t size) {
  if (!block) return;
  if (!TW_REF_POOL || size == 0 || size > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = t_lists.heads[classOf(size)];
  auto* b = static_cast<FreeBlock*>(block);
  b->next = head;
  head = b;
}

}  // namespace engine
