// AutoreleasePool: holds the references that factories hand out, and drops them
// all at the end of every frame (Director::drawFrame calls drain()).
#pragma once

#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
 public:
  static AutoreleasePool& current();

  void add(Ref* object);
  // Releases every object added so far. Objects autoreleased while draining
  // (by destructors) are released in the same drain.
  void drain();
  bool contains(const Ref* object) const;
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
  std::vector<Ref*> draining_;
};

}  // namespace engine
