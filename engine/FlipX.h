// FlipX: an instant action that mirrors (or un-mirrors) its sprite horizontally.
#pragma once

#include "engine/Action.h"

namespace engine {

class FlipX : public ActionInstant {
 public:
  static FlipX* create(bool flip);
  bool initWithFlipX(bool flip);

  void update(float t) override;
  FlipX* clone() const override;
  FlipX* reverse() const override;

 private:
  FlipX() = default;
  bool flip_ = false;
};

}  // namespace engine
