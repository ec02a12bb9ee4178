// TWChess1: the star of colour 1.
#pragma once

#include "board/TWBaseChess.h"

class TWChess1 : public TWBaseChess {
 public:
  bool initAttribute() override;

 protected:
  friend class TWBaseChess;
  TWChess1() = default;
};
