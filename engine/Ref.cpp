/*
 * Objects count their own references, and the release that reaches zero deletes them.
 */
#include "engine/Ref.h"

#include <atomic>
#include <cassert>

#include "engine/AutoreleasePool.h"

namespace engine {

namespace {
std::atomic<long> g_live{0};
}

Ref::Ref() { ++g_live; }
Ref::~Ref() { --g_live; }

void Ref::retain() {
  assert(refs_ > 0);
  ++refs_;
}

void Ref::release() {
  assert(refs_ > 0);
  // After the delete no member may be touched, so this stays last.
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::current().add(this);
  return this;
}

long Ref::liveCount() { return g_live.load(); }



}  // namespace engine
