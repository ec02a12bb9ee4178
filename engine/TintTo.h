// TintTo: changes a node's colour from its value at the start to a fixed one.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class TintTo : public ActionInterval {
 public:
  static TintTo* create(float duration, unsigned char r, unsigned char g, unsigned char b);
  bool init(float duration, Color3B color);

  TintTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  TintTo() = default;
  Color3B end_;
  Color3B start_;
};

}  // namespace engine
