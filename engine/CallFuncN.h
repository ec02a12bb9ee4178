// CallFuncN: calls a function with the action's node, at the moment it is reached.
// The call may stop the node's actions or remove the node; both are safe.
#pragma once

#include <functional>

#include "engine/Action.h"

namespace engine {

class CallFuncN : public ActionInstant {
 public:
  // Null for an empty function.
  static CallFuncN* create(std::function<void(Node*)> fn);

  CallFuncN* clone() const override;
  CallFuncN* reverse() const override;
  void update(float t) override;

 protected:
  CallFuncN() = default;
  std::function<void(Node*)> fn_;
};

}  // namespace engine
