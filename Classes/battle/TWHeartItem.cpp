/*
 * Shows the heart as one fixed frame; the count passed in is ignored.
 */
#include "battle/TWHeartItem.h"

bool TWHeartItem::initItem(int n) {
  (void)n;
  return initWithSpriteFrameName("effect_heart1.png");
}
