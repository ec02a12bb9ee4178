/*
 * Loops three bomb frames, 0.15 seconds each; n is ignored.
 */
#include "battle/TWBombItem.h"

bool TWBombItem::initItem(int n) {
  (void)n;
  return initAnimatedItem("effect_bomb1.png", "effect_bomb%d.png", 3, 0.15f, true);
}
