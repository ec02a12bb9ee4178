// K_Item_Type: every kind of item that flies across the game scene. The values
// are stored and passed around as plain integers (the hero shop shows a hero's
// attack kind, the battle picks the kind by role id), so they are fixed.
#pragma once

enum K_Item_Type : int {
  K_Item_Coin = 0,
  K_Item_Hammer = 1,
  K_Item_Bomb = 2,
  K_Item_Heart = 3,
  K_Item_Beer = 4,
  K_Item_Chicken = 5,
  // Role r throws K_Item_Attack1 + (r - 1), i.e. kind 5 + r.
  K_Item_Attack1 = 6,
  K_Item_Attack2 = 7,
  K_Item_Attack3 = 8,
  K_Item_Attack4 = 9,
  K_Item_Attack5 = 10,
  K_Item_Attack6 = 11,
  K_Item_Attack7 = 12,
  K_Item_Attack8 = 13,
};

// Kinds 0 .. kItemTypeCount - 1 exist; anything else is not an item.
constexpr int kItemTypeCount = 14;

constexpr bool isItemType(int kind) { return kind >= 0 && kind < kItemTypeCount; }
