// TWChess5: the star of colour 5.
#pragma once

#include "board/TWBaseChess.h"

class TWChess5 : public TWBaseChess {
 public:
  bool initAttribute() override;

 protected:
  friend class TWBaseChess;
  TWChess5() = default;
};
