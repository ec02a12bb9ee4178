// FadeIn: fades a node from its opacity at the start to fully opaque (255).
#pragma once

#include "engine/FadeTo.h"

namespace engine {

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);

  FadeIn* clone() const override;
  FiniteTimeAction* reverse() const override;

 protected:
  FadeIn() = default;
};

}  // namespace engine
