// RotateBy: turns a node by an angle (degrees, positive clockwise), any size.
#pragma once

#include "engine/Action.h"

namespace engine {

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees);
  bool init(float duration, float degrees);

  RotateBy* clone() const override;
  RotateBy* reverse() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  bool playWholeRounds(long rounds) override;

 protected:
  RotateBy() = default;
  float turn_ = 0;
  float start_ = 0;
};

}  // namespace engine
