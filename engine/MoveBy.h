// MoveBy: moves a node by a fixed offset over its duration.
// By-moves stack: each frame the move adds its own progress to wherever the node
// is now, so a MoveBy and a JumpBy running together (in a Spawn, say) add up, and
// a setPosition during the move shifts the rest of the path instead of being undone.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, Vec2 delta);
  bool init(float duration, Vec2 delta);

  MoveBy* clone() const override;
  MoveBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  Vec2 getDelta() const { return delta_; }

 protected:
  MoveBy() = default;
  Vec2 delta_;
  Vec2 start_;
  // Where this move last put the node; the difference to the node's position now
  // is what others moved it by meanwhile.
  Vec2 previous_;
};

}  // namespace engine
