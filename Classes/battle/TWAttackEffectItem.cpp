/*
 * Builds one satellite sprite; a null frame name fails like an unloaded one.
 */
#include "battle/TWAttackEffectItem.h"

TWAttackEffectItem* TWAttackEffectItem::create(const char* frameName) {
  auto* item = new TWAttackEffectItem();
  return engine::autoreleasedIf(item, frameName && item->initWithSpriteFrameName(frameName));
}
