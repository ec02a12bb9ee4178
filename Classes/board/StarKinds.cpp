#include "board/StarKinds.h"

namespace StarKinds {

namespace {

// Row [k - 1]: blue, green, purple, red, yellow.
constexpr int kColours[BoardRules::kKindCount] = {1, 2, 3, 4, 5};

}  // namespace

int colourOf(int kind) {
  return kind >= 1 && kind <= BoardRules::kKindCount ? kColours[kind - 1] : 1;
}

}  // namespace StarKinds

bool TWKindStar::initAttribute() { return initColour(StarKinds::colourOf(kind)); }
