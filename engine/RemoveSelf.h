// RemoveSelf: takes the node out of its parent, at the moment it is reached.
// With cleanup (the default) the node's actions and scheduled calls stop, this
// one and the sequence holding it included, and the node is freed once nothing
// else holds it. Without cleanup its actions pause as it leaves the scene.
#pragma once

#include "engine/Action.h"

namespace engine {

class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);

  RemoveSelf* clone() const override;
  RemoveSelf* reverse() const override;
  void update(float t) override;

 protected:
  RemoveSelf() = default;
  bool cleanup_ = true;
};

}  // namespace engine
