// JumpTo: jumps from wherever the node is when it starts to a fixed point, in
// `jumps` hops of the given height; ends exactly on the point.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class JumpTo : public ActionInterval {
 public:
  static JumpTo* create(float duration, Vec2 position, float height, int jumps);
  bool init(float duration, Vec2 position, float height, int jumps);

  JumpTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  JumpTo() = default;
  Vec2 end_;
  float height_ = 0;
  int jumps_ = 1;
  Vec2 start_;
};

}  // namespace engine
