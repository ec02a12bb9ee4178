// FadeTo: changes a node's opacity (0..255) from its value at the start to a
// fixed one. Values in between are rounded; eased values beyond the ends are
// held at 0 and 255.
#pragma once

#include "engine/Action.h"

namespace engine {

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, unsigned char opacity);
  bool init(float duration, unsigned char opacity);

  FadeTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

  // Rounds and clamps a blended channel value into 0..255.
  static unsigned char toByte(float v);

 protected:
  FadeTo() = default;
  unsigned char end_ = 255;
  unsigned char start_ = 255;
};

}  // namespace engine
