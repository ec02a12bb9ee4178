// BezierTo: moves a node along a cubic Bézier from wherever it is when it starts,
// through absolute control points, to an absolute end point (exactly, at the end).
#pragma once

#include "engine/Action.h"
#include "engine/BezierConfig.h"

namespace engine {

class BezierTo : public ActionInterval {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  bool init(float duration, const BezierConfig& config);

  BezierTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  BezierTo() = default;
  BezierConfig config_;
  Vec2 start_;
};

}  // namespace engine
