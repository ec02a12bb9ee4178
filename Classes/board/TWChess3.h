// TWChess3: the star of colour 3.
#pragma once

#include "board/TWBaseChess.h"

class TWChess3 : public TWBaseChess {
 public:
  bool initAttribute() override;

 protected:
  friend class TWBaseChess;
  TWChess3() = default;
};
