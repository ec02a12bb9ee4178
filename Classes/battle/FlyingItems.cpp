/*
 * Builds a flying item from a constant table indexed by its kind: initItem fetches the row and
 * makes either a plain sprite or an animated item from it.
 */
#include "battle/FlyingItems.h"

namespace FlyingItems {

namespace {

// Row [kind], K_Item_Coin .. K_Item_Chicken.
constexpr Row kRows[] = {
    {"effect_coin_1.png", "effect_coin_%d.png", 6, 0.15f, true},
    {"effect_hammer1.png", "effect_hammer%d.png", 2, 0.08f, false},
    {"effect_bomb1.png", "effect_bomb%d.png", 3, 0.15f, true},
    {"effect_heart1.png", nullptr, 0, 0.0f, false},
    {"effect_beer_1.png", "effect_beer_%d.png", 3, 0.15f, true},
    // The sheet names these frames with a space after "effect_".
    {"effect_ chicken_1.png", "effect_ chicken_%d.png", 3, 0.15f, true},
};
constexpr int kRowCount = static_cast<int>(sizeof kRows / sizeof kRows[0]);
// Position alone ties a row to its kind, so a missing or extra row stops the build; two swapped
// rows would still pass.
static_assert(kRowCount == K_Item_Chicken + 1, "one row per flying item kind");

}  // namespace

const Row* row(K_Item_Type kind) {
  const int k = static_cast<int>(kind);
  return k >= 0 && k < kRowCount ? &kRows[k] : nullptr;
}

}  // namespace FlyingItems

bool TWFlyingItem::initItem(int n) {
  (void)n;
  const FlyingItems::Row* r = FlyingItems::row(kind);
  if (!r) return false;
  // The heart takes this path; its zero frame count and delay are not used.
  if (!r->pattern) return initWithSpriteFrameName(r->firstFrame);
  return initAnimatedItem(r->firstFrame, r->pattern, r->frames, r->delay, r->loop);
}
