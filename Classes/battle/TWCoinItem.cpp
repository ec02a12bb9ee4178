/*
 * Loops six coin frames, 0.15 seconds each; n is ignored.
 */
#include "battle/TWCoinItem.h"

bool TWCoinItem::initItem(int n) {
  (void)n;
  return initAnimatedItem("effect_coin_1.png", "effect_coin_%d.png", 6, 0.15f, true);
}
