#include "battle/TWChickenItem.h"

bool TWChickenItem::initItem(int n) {
  (void)n;
  // The sheet names these frames with a space after "effect_".
  return initAnimatedItem("effect_ chicken_1.png", "effect_ chicken_%d.png", 3, 0.15f, true);
}
