// ScaleBy: multiplies a node's scale at the start by a factor, over the duration.
#pragma once

#include "engine/ScaleTo.h"

namespace engine {

class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float factor);
  static ScaleBy* create(float duration, float factorX, float factorY);

  ScaleBy* clone() const override;
  // Divides by the factor again; null when a factor is 0 (nothing to undo it).
  ScaleBy* reverse() const override;
  void startWithTarget(Node* target) override;

 protected:
  ScaleBy() = default;
  float factorX_ = 1, factorY_ = 1;
};

}  // namespace engine
