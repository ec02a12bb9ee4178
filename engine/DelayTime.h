// DelayTime: does nothing for its duration; the gap in a Sequence.
#pragma once

#include "engine/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);

  DelayTime* clone() const override;
  DelayTime* reverse() const override;

 protected:
  DelayTime() = default;
};

}  // namespace engine
