// Hide: hides a node, at the moment it is reached.
#pragma once

#include "engine/Action.h"

namespace engine {

class Hide : public ActionInstant {
 public:
  static Hide* create();

  Hide* clone() const override;
  FiniteTimeAction* reverse() const override;
  void update(float t) override;

 protected:
  Hide() = default;
};

}  // namespace engine
