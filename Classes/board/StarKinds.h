// StarKinds: the five star classes of the board, TWChess1..TWChess5 (kinds
// K_chess_1..K_chess_5), and the table that is their whole difference: the
// colour whose pictures each draws ("game_star_<colour>_1.png" normal, "_2"
// selected).
#pragma once

#include "board/BoardRules.h"
#include "board/TWBaseChess.h"

namespace StarKinds {

// The picture colour of star class k, 1..5; anything else draws colour 1.
int colourOf(int kind);

}  // namespace StarKinds

// A star of one class: initAttribute builds the pictures of its colour.
class TWKindStar : public TWBaseChess {
 public:
  bool initAttribute() override;

 protected:
  explicit TWKindStar(int kind) : kind(kind) {}

 private:
  int kind;
};

class TWChess1 : public TWKindStar {
 protected:
  friend class TWBaseChess;
  TWChess1() : TWKindStar(1) {}
};

class TWChess2 : public TWKindStar {
 protected:
  friend class TWBaseChess;
  TWChess2() : TWKindStar(2) {}
};

class TWChess3 : public TWKindStar {
 protected:
  friend class TWBaseChess;
  TWChess3() : TWKindStar(3) {}
};

class TWChess4 : public TWKindStar {
 protected:
  friend class TWBaseChess;
  TWChess4() : TWKindStar(4) {}
};

class TWChess5 : public TWKindStar {
 protected:
  friend class TWBaseChess;
  TWChess5() : TWKindStar(5) {}
};
