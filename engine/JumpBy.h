// JumpBy: moves a node by an offset in `jumps` hops of the given height.
// position = start + delta·t + (0, 4·h·f·(1 − f)) with f = frac(jumps·t): each hop
// is a parabola that leaves and lands on the straight line. Stacks like MoveBy.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class JumpBy : public ActionInterval {
 public:
  static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
  bool init(float duration, Vec2 delta, float height, int jumps);

  JumpBy* clone() const override;
  JumpBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  // The hop's height above the straight line at fraction t.
  static float hopHeight(float height, int jumps, float t);

 protected:
  JumpBy() = default;
  Vec2 delta_;
  float height_ = 0;
  int jumps_ = 1;
  Vec2 start_;
  Vec2 previous_;
};

}  // namespace engine
