// CatmullRomTo: moves a node along the CatmullRomBy curve through absolute points.
// The node jumps to the first point when it starts (it usually is there already).
#pragma once

#include <vector>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class CatmullRomTo : public ActionInterval {
 public:
  static CatmullRomTo* create(float duration, std::vector<Vec2> points);
  bool init(float duration, std::vector<Vec2> points);

  CatmullRomTo* clone() const override;
  CatmullRomTo* reverse() const override;
  void update(float t) override;

  const std::vector<Vec2>& getPoints() const { return points_; }

 protected:
  CatmullRomTo() = default;
  std::vector<Vec2> points_;
};

}  // namespace engine
