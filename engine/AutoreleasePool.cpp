#include "engine/AutoreleasePool.h"

#include <algorithm>

#include "engine/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::current() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
  // Destructors may autorelease more objects; keep going until none are left.
  // Both vectors keep their capacity, so a steady frame allocates nothing here.
  while (!objects_.empty()) {
    draining_.swap(objects_);
    for (Ref* r : draining_) r->release();
    draining_.clear();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
