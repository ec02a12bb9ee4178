// TimeNumLabel: a number drawn from digit frames that always shows at least
// two digits, a one-digit number getting a leading zero (7 shows as 07, 0 as
// 00): the places of the best-score board and the hero levels. Same frames,
// batching, layout and reuse of digit sprites as numLabel (DigitLabel).
#pragma once

#include "frame/DigitLabel.h"

class TimeNumLabel : public DigitLabel<TimeNumLabel, 2> {
 private:
  friend class DigitLabel<TimeNumLabel, 2>;
  TimeNumLabel() = default;
};
