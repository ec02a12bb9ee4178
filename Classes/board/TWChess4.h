// TWChess4: the star of colour 4.
#pragma once

#include "board/TWBaseChess.h"

class TWChess4 : public TWBaseChess {
 public:
  bool initAttribute() override;

 protected:
  friend class TWBaseChess;
  TWChess4() = default;
};
