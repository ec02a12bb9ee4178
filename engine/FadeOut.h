// FadeOut: fades a node from its opacity at the start to fully transparent (0).
#pragma once

#include "engine/FadeTo.h"

namespace engine {

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);

  FadeOut* clone() const override;
  FiniteTimeAction* reverse() const override;

 protected:
  FadeOut() = default;
};

}  // namespace engine
