// ToggleVisibility: flips a node between shown and hidden, at the moment it is reached.
#pragma once

#include "engine/Action.h"

namespace engine {

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();

  ToggleVisibility* clone() const override;
  ToggleVisibility* reverse() const override;
  void update(float t) override;

 protected:
  ToggleVisibility() = default;
};

}  // namespace engine
