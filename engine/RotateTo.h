// RotateTo: turns a node to an angle (degrees, clockwise) the shorter way round:
// the turn is the difference brought into [-180, 180]. It ends on exactly the
// angle given, so it may start from the same direction written another way
// (350° becomes -10° when turning to 10°).
#pragma once

#include "engine/Action.h"

namespace engine {

class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  bool init(float duration, float degrees);

  RotateTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  RotateTo() = default;
  float end_ = 0;
  float turn_ = 0;
};

}  // namespace engine
