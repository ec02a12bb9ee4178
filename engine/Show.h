// Show: makes a node visible, at the moment it is reached.
#pragma once

#include "engine/Action.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static Show* create();

  Show* clone() const override;
  FiniteTimeAction* reverse() const override;
  void update(float t) override;

 protected:
  Show() = default;
};

}  // namespace engine
