#include "battle/TWHammerItem.h"

bool TWHammerItem::initItem(int n) {
  (void)n;
  // The blow is kept for the landing (HammerItem_CallBack), not played in flight.
  return initAnimatedItem("effect_hammer1.png", "effect_hammer%d.png", 2, 0.08f, false);
}
