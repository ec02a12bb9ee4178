/*
 * Loops three beer frames, 0.15 seconds each; n is ignored.
 */
#include "battle/TWBeerItem.h"

bool TWBeerItem::initItem(int n) {
  (void)n;
  return initAnimatedItem("effect_beer_1.png", "effect_beer_%d.png", 3, 0.15f, true);
}
