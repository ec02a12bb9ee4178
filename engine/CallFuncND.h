// CallFuncND: calls a function with the action's node and a fixed pointer (not
// owned), at the moment it is reached.
#pragma once

#include <functional>

#include "engine/Action.h"

namespace engine {

class CallFuncND : public ActionInstant {
 public:
  // Null for an empty function.
  static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data);

  CallFuncND* clone() const override;
  CallFuncND* reverse() const override;
  void update(float t) override;

 protected:
  CallFuncND() = default;
  std::function<void(Node*, void*)> fn_;
  void* data_ = nullptr;
};

}  // namespace engine
