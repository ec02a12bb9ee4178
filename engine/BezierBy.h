// BezierBy: moves a node along a cubic Bézier from its start through the control
// points to the end point, all three relative to the start. Stacks like MoveBy.
#pragma once

#include "engine/Action.h"
#include "engine/BezierConfig.h"

namespace engine {

class BezierBy : public ActionInterval {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  bool init(float duration, const BezierConfig& config);

  BezierBy* clone() const override;
  BezierBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  // The cubic Bézier p0 → c1 → c2 → p3 at t (exactly p0 at 0 and p3 at 1).
  static Vec2 pointAt(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float t);

 protected:
  BezierBy() = default;
  BezierConfig config_;
  Vec2 start_;
  Vec2 previous_;
};

}  // namespace engine
