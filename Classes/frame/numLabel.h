// numLabel: a number drawn from digit frames — coin and prop counts, scores,
// prices, ranks, levels. It shows as many digits as the number has (0 shows
// one digit). Everything else is DigitLabel's.
#pragma once

#include "frame/DigitLabel.h"

class numLabel : public DigitLabel<numLabel, 1> {
 private:
  friend class DigitLabel<numLabel, 1>;
  numLabel() = default;
};
