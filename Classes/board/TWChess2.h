// TWChess2: the star of colour 2.
#pragma once

#include "board/TWBaseChess.h"

class TWChess2 : public TWBaseChess {
 public:
  bool initAttribute() override;

 protected:
  friend class TWBaseChess;
  TWChess2() = default;
};
