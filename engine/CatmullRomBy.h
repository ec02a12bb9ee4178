// CatmullRomBy: moves a node along a smooth curve through a list of points, given
// relative to where the node starts (the first is usually (0, 0)). The points are
// spread evenly over the duration: point i is reached at t = i / (n − 1).
// The curve is a cardinal spline with tension 0.5 (tangent at a point = a quarter
// of the chord between its neighbours); the end points are repeated for the end
// segments. Stacks like MoveBy.
#pragma once

#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class CatmullRomBy : public ActionInterval {
 public:
  static CatmullRomBy* create(float duration, std::vector<Vec2> points);
  bool init(float duration, std::vector<Vec2> points);

  CatmullRomBy* clone() const override;
  CatmullRomBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  const std::vector<Vec2>& getPoints() const { return points_; }

  static constexpr float kTension = 0.5f;
  // The curve through `points` at t (t outside [0, 1] extends the end segments).
  static Vec2 pointAt(const std::vector<Vec2>& points, float t);

 protected:
  CatmullRomBy() = default;
  std::vector<Vec2> points_;
  Vec2 start_;
  Vec2 previous_;
};

}  // namespace engine
