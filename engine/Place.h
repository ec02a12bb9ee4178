// Place: puts a node at a point, at the moment it is reached.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class Place : public ActionInstant {
 public:
  static Place* create(Vec2 position);

  Place* clone() const override;
  void update(float t) override;

 protected:
  Place() = default;
  Vec2 position_;
};

}  // namespace engine
