// MoveTo: moves a node from wherever it is when the move starts to a fixed point,
// and ends exactly on it.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, Vec2 position);
  bool init(float duration, Vec2 position);

  MoveTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveTo() = default;
  Vec2 end_;
  Vec2 start_;
};

}  // namespace engine
