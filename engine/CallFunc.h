// CallFunc: calls a function at the moment it is reached.
// The call may do anything to the node, stopping the very action that called it
// included. Reversed, it is the same call (it fires at the mirrored moment).
#pragma once

#include <functional>

#include "engine/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
 public:
  // Null for an empty function.
  static CallFunc* create(std::function<void()> fn);

  CallFunc* clone() const override;
  CallFunc* reverse() const override;
  void update(float t) override;

 protected:
  CallFunc() = default;
  std::function<void()> fn_;
};

}  // namespace engine
