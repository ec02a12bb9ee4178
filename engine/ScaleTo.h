// ScaleTo: changes a node's scale from its value at the start to a fixed one.
#pragma once

#include "engine/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);

  ScaleTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ScaleTo() = default;
  float endX_ = 1, endY_ = 1;
  float startX_ = 1, startY_ = 1;
};

}  // namespace engine
